#include "pdf/security/WPDFEncryptor.h"

#include <algorithm>
#include <stdexcept>

#include "pdf/security/WPDFEncryptorAESV2.h"
#include "pdf/security/WPDFEncryptorAESV3.h"
#include "pdf/security/crypto/Md5.h"
#include "pdf/security/crypto/SecureZero.h"

namespace pympdf {

namespace {

// The padding string of the standard security handler.
constexpr std::array<uint8_t, WPDFEncryptor::kPaddedPasswordSize> kPasswordPadding = {
    0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E, 0x56, 0xFF, 0xFA, 0x01, 0x08,
    0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68, 0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};

// The key-derivation rounds of revision 3.
constexpr int kMD5Rounds = 50;
constexpr int kRC4Passes = 19;

// Readers compare the password a user types in PDFDocEncoding, which is
// Latin-1 except for these code points.
struct PdfDocCode {
  char16_t unicode;
  uint8_t code;
};
constexpr PdfDocCode kPdfDocSpecials[] = {
    {0x02D8, 0x18}, {0x02C7, 0x19}, {0x02C6, 0x1A}, {0x02D9, 0x1B}, {0x02DD, 0x1C}, {0x02DB, 0x1D},
    {0x02DA, 0x1E}, {0x02DC, 0x1F}, {0x2022, 0x80}, {0x2020, 0x81}, {0x2021, 0x82}, {0x2026, 0x83},
    {0x2014, 0x84}, {0x2013, 0x85}, {0x0192, 0x86}, {0x2044, 0x87}, {0x2039, 0x88}, {0x203A, 0x89},
    {0x2212, 0x8A}, {0x2030, 0x8B}, {0x201E, 0x8C}, {0x201C, 0x8D}, {0x201D, 0x8E}, {0x2018, 0x8F},
    {0x2019, 0x90}, {0x201A, 0x91}, {0x2122, 0x92}, {0xFB01, 0x93}, {0xFB02, 0x94}, {0x0141, 0x95},
    {0x0152, 0x96}, {0x0160, 0x97}, {0x0178, 0x98}, {0x017D, 0x99}, {0x0131, 0x9A}, {0x0142, 0x9B},
    {0x0153, 0x9C}, {0x0161, 0x9D}, {0x017E, 0x9E}, {0x20AC, 0xA0}};

// None for a character PDFDocEncoding cannot hold.
std::optional<uint8_t> NarrowToPdfDoc(char16_t unit) {
  const bool latin1 = (unit >= 0x20 && unit < 0x7F) || (unit > 0xA0 && unit <= 0xFF) ||
                      unit == 0x09 || unit == 0x0A || unit == 0x0D;
  if (latin1) return static_cast<uint8_t>(unit);
  for (const PdfDocCode& special : kPdfDocSpecials)
    if (special.unicode == unit) return special.code;
  return std::nullopt;
}

// MD5, then kMD5Rounds more MD5 passes over the digest.
void HashRounds(std::span<const uint8_t> data, std::span<uint8_t, kMD5DigestSize> digest) {
  MD5Digest current = ComputeMD5(data);
  for (int round = 0; round < kMD5Rounds; ++round) current = ComputeMD5(current);
  std::copy(current.begin(), current.end(), digest.begin());
  SecureZero(std::span(current));
}

// The 19 further RC4 passes of revision 3, each with the key XOR the pass.
void RC4Passes(WPDFEncryptor& handler, std::span<const uint8_t> key, std::span<uint8_t> data) {
  WPDFSecretBytes passKey(key.size());
  for (int pass = 1; pass <= kRC4Passes; ++pass) {
    for (std::size_t k = 0; k < key.size(); ++k)
      passKey.data()[k] = static_cast<uint8_t>(key[k] ^ pass);
    handler.RC4Encrypt(data, passKey.span(), data);
  }
}

void StoreLowByteFirst(WPDFSecretBytes& out, std::size_t at, uint32_t value, int count) {
  for (int k = 0; k < count; ++k) out.data()[at + k] = static_cast<uint8_t>(value >> (8 * k));
}

}  // namespace

std::unique_ptr<WPDFEncryptor> WPDFEncryptor::Create(int32_t mode) {
  switch (mode) {
    case 0:
    case 1:
      return std::unique_ptr<WPDFEncryptor>(new WPDFEncryptor(static_cast<uint32_t>(mode)));
    case 2:
      return std::make_unique<WPDFEncryptorAESV2>();
    case 3:
      return std::make_unique<WPDFEncryptorAESV3>();
    default:
      throw std::invalid_argument("encryption mode outside 0 to 3");
  }
}

WPDFEncryptor::~WPDFEncryptor() = default;  // every secret wipes itself

void WPDFEncryptor::ComputeMD5(const uint8_t* data, uint32_t length, uint8_t* digest) {
  pympdf::ComputeMD5(data, length, digest);
}

void WPDFEncryptor::RC4SetKey(std::span<const uint8_t> key) {
  rc4_.SetKey(key);
  keyReady_ = true;
}

bool WPDFEncryptor::RC4Process(std::span<uint8_t> output, std::span<const uint8_t> input) {
  if (!keyReady_) throw std::invalid_argument("RC4Process: no key is ready");
  rc4_.Process(input, output);
  return true;
}

bool WPDFEncryptor::RC4Encrypt(std::span<const uint8_t> input, std::span<const uint8_t> key,
                               std::span<uint8_t> output) {
  RC4SetKey(key);
  return RC4Process(output, input);
}

void WPDFEncryptor::SetUserPassword(std::u16string_view password) {
  userPassword_.Assign(std::span(password.data(), password.size()));
}

void WPDFEncryptor::SetOwnerPassword(std::u16string_view password) {
  ownerPassword_.Assign(std::span(password.data(), password.size()));
}

void WPDFEncryptor::SetFileID(std::span<const uint8_t, kFileIDSize> fileID) {
  fileID_.emplace();
  std::copy(fileID.begin(), fileID.end(), fileID_->begin());
}

bool WPDFEncryptor::PadPassword(std::span<const char16_t> password, WPDFSecretBytes& padded) {
  padded.Resize(kPaddedPasswordSize);
  // The whole password must be held exactly, the part the format cuts off
  // included: a reader narrows all of what the user types, and a character
  // replaced by a stand-in would leave a weaker password than the one set.
  for (const char16_t unit : password) {
    if (!NarrowToPdfDoc(unit)) {
      padded.Wipe();
      return false;
    }
  }
  const std::size_t used = std::min(password.size(), kPaddedPasswordSize);
  for (std::size_t k = 0; k < used; ++k) padded.data()[k] = *NarrowToPdfDoc(password[k]);
  std::copy_n(kPasswordPadding.begin(), kPaddedPasswordSize - used, padded.data() + used);
  return true;
}

void WPDFEncryptor::ClearCipher() {
  rc4_ = Rc4();
  objectKey_.Wipe();
  keyReady_ = mode_ == 3 && !fileKey_.empty();
}

bool WPDFEncryptor::ComputeOwnerValue() {
  WPDFSecretBytes owner;
  WPDFSecretBytes user;
  if (!PadPassword(ownerPassword_.span(), owner) || !PadPassword(userPassword_.span(), user))
    return false;
  WPDFSecretBytes key(kMD5DigestSize);
  HashRounds(owner.span(), std::span<uint8_t, kMD5DigestSize>(key.data(), kMD5DigestSize));

  o_.assign(kPaddedPasswordSize, 0);
  RC4Encrypt(user.span(), key.span(), o_);
  RC4Passes(*this, key.span(), o_);
  return true;
}

bool WPDFEncryptor::ComputeKeys() {
  // Keys of an earlier call must not survive a failed one.
  fileKey_.Wipe();
  u_.clear();
  o_.clear();
  ClearCipher();
  WPDFSecretBytes user;
  if (!fileID_ || !PadPassword(userPassword_.span(), user) || !ComputeOwnerValue()) return false;

  // The file key: padded user password, O, P low-order byte first, the
  // file identifier.
  WPDFSecretBytes input(kPaddedPasswordSize * 2 + 4 + kFileIDSize);
  std::copy(user.span().begin(), user.span().end(), input.data());
  std::copy(o_.begin(), o_.end(), input.data() + kPaddedPasswordSize);
  StoreLowByteFirst(input, 2 * kPaddedPasswordSize, static_cast<uint32_t>(permissions_), 4);
  std::copy(fileID_->begin(), fileID_->end(), input.data() + 2 * kPaddedPasswordSize + 4);
  fileKey_.Resize(kMD5DigestSize);
  HashRounds(input.span(), std::span<uint8_t, kMD5DigestSize>(fileKey_.data(), kMD5DigestSize));

  // U: the digest of the padding string and the file identifier under the
  // file key; its last 16 bytes stay arbitrary, readers check the first 16.
  std::array<uint8_t, kPaddedPasswordSize + kFileIDSize> check{};
  std::copy(kPasswordPadding.begin(), kPasswordPadding.end(), check.begin());
  std::copy(fileID_->begin(), fileID_->end(), check.begin() + kPaddedPasswordSize);
  const MD5Digest digest = pympdf::ComputeMD5(check);
  u_.assign(kPaddedPasswordSize, 0);
  RC4Encrypt(digest, fileKey_.span(), std::span(u_).first(kMD5DigestSize));
  RC4Passes(*this, fileKey_.span(), u_);

  // The key schedules above are not an object's key.
  ClearCipher();
  return true;
}

void WPDFEncryptor::SetObjectKey(uint32_t objectNumber, uint32_t generation) {
  ClearCipher();
  if (fileKey_.size() != kMD5DigestSize) return;  // no keys: nothing can be encrypted
  WPDFSecretBytes input(kMD5DigestSize + 5);
  std::copy(fileKey_.span().begin(), fileKey_.span().end(), input.data());
  StoreLowByteFirst(input, kMD5DigestSize, objectNumber, 3);
  StoreLowByteFirst(input, kMD5DigestSize + 3, generation, 2);
  DeriveObjectKey(std::span<const uint8_t, 21>(input.data(), 21));
}

void WPDFEncryptor::DeriveObjectKey(std::span<const uint8_t, 21> input) {
  MD5Digest key = pympdf::ComputeMD5(input);
  RC4SetKey(key);
  keyLength_ = kMD5DigestSize;
  SecureZero(std::span(key));
}

bool WPDFEncryptor::Encrypt(std::span<const uint8_t> data, std::vector<uint8_t>& out) {
  out.clear();
  if (!keyReady_) return false;
  out.resize(data.size());
  return RC4Process(out, data);
}

std::span<const uint8_t> WPDFEncryptor::GetUE() const { return {}; }
void WPDFEncryptor::SetUE(std::span<const uint8_t>) {}
std::span<const uint8_t> WPDFEncryptor::GetOE() const { return {}; }
void WPDFEncryptor::SetOE(std::span<const uint8_t>) {}
std::span<const uint8_t> WPDFEncryptor::GetPerms() const { return {}; }
void WPDFEncryptor::SetPerms(std::span<const uint8_t>) {}

std::span<const uint8_t> WPDFEncryptor::GetCipherKey() const { return rc4_.State(); }

std::unique_ptr<WPDFEncryptor> WPDFEncryptor::Clone() const {
  if (fileKey_.empty()) throw std::invalid_argument("security handler has no file key");
  std::unique_ptr<WPDFEncryptor> copy = Create(static_cast<int32_t>(mode_));
  copy->fileKey_ = fileKey_;
  return copy;
}

uint32_t WPDFEncryptor::GetKeyLength() const { return keyLength_; }

void WPDFEncryptor::SetKeyLength(uint32_t length) { keyLength_ = length; }

}  // namespace pympdf
