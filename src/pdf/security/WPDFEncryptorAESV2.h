#pragma once
// The AES-128 security handler (crypt filter /AESV2): the RC4 handler's
// password values and file key, with an AES object key per object and a
// fresh initialisation vector for every string and stream.

#include <cstddef>
#include <span>

#include "pdf/security/WPDFEncryptor.h"
#include "pdf/security/crypto/Aes.h"

namespace pympdf {

class WPDFEncryptorAESV2 : public WPDFEncryptor {
 public:
  WPDFEncryptorAESV2() : WPDFEncryptor(2) {}

  // Slot 3: MD5 of the object's key input followed by "sAlT".
  void DeriveObjectKey(std::span<const uint8_t, 21> input) override;
  // Slot 4: the initialisation vector, then the data padded to whole blocks
  // (an empty input gives one padding block): L - L % 16 + 32 bytes.
  bool Encrypt(std::span<const uint8_t> data, std::vector<uint8_t>& out) override;
  // Slot 11: the AES object key.
  std::span<const uint8_t> GetCipherKey() const override;

  // Slot 16: AES-CBC with the cipher key into out, which must be at least
  // 16 bytes larger than the ciphertext; written receives its length.
  // False when no key is ready or out is too small.
  virtual bool EncryptCBC(std::span<uint8_t> out, std::span<const uint8_t> in,
                          std::span<const uint8_t, kAESBlockSize> iv, std::size_t& written);

 protected:
  explicit WPDFEncryptorAESV2(uint32_t mode) : WPDFEncryptor(mode) {}
};

}  // namespace pympdf
