#include "pdf/security/WPDFEncryptorAESV3.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "host/system/RandomBytes.h"
#include "host/text/ZuvUtf.h"
#include "pdf/security/crypto/Sha256.h"
#include "pdf/security/crypto/Sha512.h"

namespace pympdf {

namespace {

constexpr std::size_t kSaltSize = 8;
constexpr std::size_t kPasswordValueSize = kSHA256DigestSize + 2 * kSaltSize;  // 48
constexpr std::array<uint8_t, kAESBlockSize> kZeroIV{};

// SHA-256 over the parts one after the other.
bool HashParts(std::initializer_list<std::span<const uint8_t>> parts,
               std::span<uint8_t, kSHA256DigestSize> digest) {
  std::size_t total = 0;
  for (const auto& part : parts) total += part.size();
  WPDFSecretBytes input(total);
  std::size_t at = 0;
  for (const auto& part : parts) {
    std::copy(part.begin(), part.end(), input.data() + at);
    at += part.size();
  }
  return ComputeSHA256(input.span(), digest);
}

// The hardened password hash: SHA-256 of password, salt and (for the owner)
// U, then at least 64 rounds, each encrypting 64 copies of password, hash and
// U under AES-128 keyed by the hash and hashing the result with SHA-256, -384
// or -512 as its first 16 bytes choose. It makes every password guess cost
// thousands of block encryptions where one SHA-256 pass would cost one.
bool HardenedHash(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                  std::span<const uint8_t> extra, std::span<uint8_t, kSHA256DigestSize> hash) {
  constexpr std::size_t kCopies = 64;
  constexpr uint32_t kMinimumRounds = 64;
  // The round's hash is 32, 48 or 64 bytes; its first 32 bytes key the
  // next round's encryption (16 of key, 16 of IV).
  WPDFSecretBytes k(kSHA512DigestSize);
  const std::span<uint8_t, kSHA256DigestSize> k256(k.data(), kSHA256DigestSize);
  const std::span<uint8_t, kSHA384DigestSize> k384(k.data(), kSHA384DigestSize);
  const std::span<uint8_t, kSHA512DigestSize> k512(k.data(), kSHA512DigestSize);
  const std::span<const uint8_t, kAESBlockSize> iv(k.data() + kAESBlockSize, kAESBlockSize);
  std::size_t kSize = kSHA256DigestSize;
  if (!HashParts({password, salt, extra}, k256)) return false;
  WPDFSecretBytes repeated;
  WPDFSecretBytes encrypted;
  for (uint32_t round = 0;; ++round) {
    const std::size_t unit = password.size() + kSize + extra.size();
    repeated.Resize(kCopies * unit);
    for (std::size_t copy = 0; copy < kCopies; ++copy) {
      uint8_t* at = repeated.data() + copy * unit;
      at = std::copy(password.begin(), password.end(), at);
      at = std::copy_n(k.data(), kSize, at);
      std::copy(extra.begin(), extra.end(), at);
    }
    // 64 copies fill whole blocks, so the ciphertext is the data's length;
    // the padding block CBC adds is left out.
    encrypted.Resize(repeated.size() + 2 * kAESBlockSize);
    std::size_t written = 0;
    if (!AESEncryptCBC(k256.first(kAESBlockSize), repeated.span(), iv, encrypted.span(), written))
      return false;
    const std::span<const uint8_t> e = encrypted.span().first(repeated.size());
    // The first 16 bytes as a big-endian number modulo 3: 256 is 1 modulo
    // 3, so the sum of the bytes has the same remainder.
    unsigned sum = 0;
    for (std::size_t i = 0; i < kAESBlockSize; ++i) sum += e[i];
    const unsigned choice = sum % 3;
    kSize = choice == 0 ? kSHA256DigestSize : choice == 1 ? kSHA384DigestSize : kSHA512DigestSize;
    const bool hashed = choice == 0   ? ComputeSHA256(e, k256)
                        : choice == 1 ? ComputeSHA384(e, k384)
                                      : ComputeSHA512(e, k512);
    if (!hashed) return false;
    // After the minimum, the last byte of the encryption decides: the
    // rounds end once it is at most the next round's number less 32.
    if (round + 1 >= kMinimumRounds && e.back() + 32u <= round + 1) break;
  }
  std::copy(k256.begin(), k256.end(), hash.begin());
  return true;
}

// AES-256 with a zero IV, keeping the first size output bytes: the padding
// block that CBC always adds is not part of the value.
bool EncryptUnpadded(std::span<const uint8_t> key, std::span<const uint8_t> plain, std::size_t size,
                     std::vector<uint8_t>& out) {
  WPDFSecretBytes cipher(plain.size() - plain.size() % kAESBlockSize + 2 * kAESBlockSize);
  std::size_t written = 0;
  if (!AESEncryptCBC(key, plain, kZeroIV, cipher.span(), written) || written < size) return false;
  out.assign(cipher.data(), cipher.data() + size);
  return true;
}

}  // namespace

bool WPDFEncryptorAESV3::ComputeKeys() {
  u_.clear();
  o_.clear();
  ue_.clear();
  oe_.clear();
  perms_.clear();
  keyReady_ = false;
  fileKey_.Resize(kFileKeySize);
  if (!ZuvUtils::RandomBytes::Fill(fileKey_.span())) {
    fileKey_.Wipe();
    return false;
  }
  keyReady_ = true;
  keyLength_ = kFileKeySize;
  const bool ok = ComputePasswordValues(false) && ComputePasswordValues(true) && ComputePerms();
  preparedPassword_.Wipe();
  if (!ok) {
    // A dictionary without every value could not be opened: no key
    // survives to encrypt with.
    fileKey_.Wipe();
    keyReady_ = false;
  }
  return ok;
}

void WPDFEncryptorAESV3::SetObjectKey(uint32_t, uint32_t) {}

bool WPDFEncryptorAESV3::PreparePassword(std::span<const char16_t> password) {
  std::string prepared;
  const bool ok = ZuvUtf::ICUPreprocessPassword(
      std::u16string_view(password.data(), password.size()), prepared);
  if (ok) {
    const std::size_t used =
        std::min({prepared.size(), prepared.find('\0'), kPreparedPasswordLimit});
    preparedPassword_.Assign(std::span(reinterpret_cast<const uint8_t*>(prepared.data()), used));
  }
  SecureZero(prepared.data(), prepared.size());
  return ok;
}

bool WPDFEncryptorAESV3::ComputePasswordValues(bool owner) {
  if (owner && u_.size() != kPasswordValueSize) return false;
  std::array<uint8_t, 2 * kSaltSize> salts{};
  if (!ZuvUtils::RandomBytes::Fill(salts)) return false;
  if (!PreparePassword(owner ? ownerPassword_.span() : userPassword_.span())) return false;
  const std::span<const uint8_t> validationSalt = std::span(salts).first(kSaltSize);
  const std::span<const uint8_t> keySalt = std::span(salts).last(kSaltSize);
  const std::span<const uint8_t> extra =
      owner ? std::span<const uint8_t>(u_) : std::span<const uint8_t>();

  std::vector<uint8_t> value(kPasswordValueSize);
  if (!HardenedHash(preparedPassword_.span(), validationSalt, extra,
                    std::span<uint8_t, kSHA256DigestSize>(value.data(), kSHA256DigestSize)))
    return false;
  std::copy(salts.begin(), salts.end(), value.begin() + kSHA256DigestSize);

  WPDFSecretBytes key(kSHA256DigestSize);
  std::vector<uint8_t> wrapped;
  if (!HardenedHash(preparedPassword_.span(), keySalt, extra,
                    std::span<uint8_t, kSHA256DigestSize>(key.data(), kSHA256DigestSize)) ||
      !ComputeWrappedKey(key.span(), wrapped))
    return false;
  (owner ? o_ : u_) = std::move(value);
  (owner ? oe_ : ue_) = std::move(wrapped);
  return true;
}

bool WPDFEncryptorAESV3::ComputeWrappedKey(std::span<const uint8_t> key,
                                           std::vector<uint8_t>& wrapped) const {
  if (fileKey_.size() != kFileKeySize) return false;
  return EncryptUnpadded(key, fileKey_.span(), kFileKeySize, wrapped);
}

bool WPDFEncryptorAESV3::ComputePerms() {
  if (fileKey_.size() != kFileKeySize) return false;
  std::array<uint8_t, kAESBlockSize> block{};
  const auto p = static_cast<uint32_t>(permissions_);
  for (int k = 0; k < 4; ++k) block[k] = static_cast<uint8_t>(p >> (8 * k));
  std::fill_n(block.begin() + 4, 4, uint8_t{0xFF});
  // "T": metadata is encrypted, as the dictionary (without
  // /EncryptMetadata) says.
  block[8] = 'T';
  block[9] = 'a';
  block[10] = 'd';
  block[11] = 'b';
  if (!ZuvUtils::RandomBytes::Fill(std::span(block).last(4))) return false;
  return EncryptUnpadded(fileKey_.span(), block, kAESBlockSize, perms_);
}

std::unique_ptr<WPDFEncryptor> WPDFEncryptorAESV3::Clone() const {
  if (fileKey_.size() != kFileKeySize)
    throw std::invalid_argument("security handler has no file key");
  auto copy = std::make_unique<WPDFEncryptorAESV3>();
  copy->fileKey_ = fileKey_;
  copy->keyLength_ = kFileKeySize;
  copy->keyReady_ = true;
  return copy;
}

}  // namespace pympdf
