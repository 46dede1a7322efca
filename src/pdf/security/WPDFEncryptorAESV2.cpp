/*
 * Derives an AES key for each PDF object and encrypts that object's strings and streams with it.
 * DeriveObjectKey must run first, since it fills objectKey_ and sets keyReady_. Encrypt then
 * writes a fresh random vector followed by the CBC ciphertext. EncryptCBC fetches the key through
 * the virtual accessors, so a derived handler can supply another key and keep both encryption
 * methods.
 */
#include "pdf/security/WPDFEncryptorAESV2.h"

#include <array>

#include "host/system/RandomBytes.h"
#include "pdf/security/crypto/Md5.h"
#include "pdf/security/crypto/SecureZero.h"

namespace pympdf {

void WPDFEncryptorAESV2::DeriveObjectKey(std::span<const uint8_t, 21> input) {
  static constexpr uint8_t kSalt[4] = {'s', 'A', 'l', 'T'};
  WPDFSecretBytes salted(input.size() + sizeof kSalt);
  std::copy(input.begin(), input.end(), salted.data());
  std::copy(std::begin(kSalt), std::end(kSalt), salted.data() + input.size());
  MD5Digest key = pympdf::ComputeMD5(salted.span());
  objectKey_.Assign(key);
  SecureZero(std::span(key));
  keyLength_ = kMD5DigestSize;
  keyReady_ = true;
}

bool WPDFEncryptorAESV2::Encrypt(std::span<const uint8_t> data, std::vector<uint8_t>& out) {
  out.clear();
  if (!keyReady_) return false;
  std::array<uint8_t, kAESBlockSize> iv{};
  if (!ZuvUtils::RandomBytes::Fill(iv)) return false;
  // The cipher demands a buffer strictly larger than its ciphertext, so this allows one spare
  // block that the final resize drops. For 20 bytes the room is 20 - 4 + 32 = 48, of which 32 are
  // written.
  const std::size_t cipherRoom = data.size() - data.size() % kAESBlockSize + 2 * kAESBlockSize;
  out.resize(kAESBlockSize + cipherRoom);
  std::copy(iv.begin(), iv.end(), out.begin());
  std::size_t written = 0;
  if (!EncryptCBC(std::span(out).subspan(kAESBlockSize), data, iv, written)) {
    out.clear();
    return false;
  }
  out.resize(kAESBlockSize + written);
  return true;
}

bool WPDFEncryptorAESV2::EncryptCBC(std::span<uint8_t> out, std::span<const uint8_t> in,
                                    std::span<const uint8_t, kAESBlockSize> iv,
                                    std::size_t& written) {
  written = 0;
  const std::span<const uint8_t> key = GetCipherKey();
  if (!keyReady_ || key.size() < GetKeyLength() || out.size() < in.size()) return false;
  return AESEncryptCBC(key.first(GetKeyLength()), in, iv, out, written);
}

std::span<const uint8_t> WPDFEncryptorAESV2::GetCipherKey() const { return objectKey_.span(); }

}  // namespace pympdf
