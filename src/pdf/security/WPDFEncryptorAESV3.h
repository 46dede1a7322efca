#pragma once
// The AES-256 security handler (crypt filter /AESV3, revision 6): a random
// file key that encrypts every string and stream itself, wrapped under
// hardened hashes of the prepared passwords (UE, OE), with the permissions
// sealed in Perms. Revision 6 rather than 5: its hash makes guessing a
// password costly where revision 5 hashes once with SHA-256, and readers
// that open revision 5 open revision 6 too, while Ghostscript 10 opens only
// revision 6.

#include <span>
#include <string_view>
#include <vector>

#include "pdf/security/WPDFEncryptorAESV2.h"

namespace pympdf {

class WPDFEncryptorAESV3 : public WPDFEncryptorAESV2 {
 public:
  static constexpr std::size_t kFileKeySize = 32;
  // The prepared password is hashed up to this many UTF-8 bytes, as readers
  // do with the password the user types.
  static constexpr std::size_t kPreparedPasswordLimit = 127;

  WPDFEncryptorAESV3() : WPDFEncryptorAESV2(3) {}

  // Slot 1: file key, U and UE, O and OE, Perms.
  bool ComputeKeys() override;
  // Slot 2: nothing; the file key is the cipher key.
  void SetObjectKey(uint32_t objectNumber, uint32_t generation) override;
  std::span<const uint8_t> GetUE() const override { return ue_; }
  void SetUE(std::span<const uint8_t> value) override { ue_.assign(value.begin(), value.end()); }
  std::span<const uint8_t> GetOE() const override { return oe_; }
  void SetOE(std::span<const uint8_t> value) override { oe_.assign(value.begin(), value.end()); }
  std::span<const uint8_t> GetPerms() const override { return perms_; }
  void SetPerms(std::span<const uint8_t> value) override {
    perms_.assign(value.begin(), value.end());
  }
  // Slot 11: the file key.
  std::span<const uint8_t> GetCipherKey() const override { return fileKey_.span(); }
  // Slot 13: the file key alone, ready to encrypt.
  std::unique_ptr<WPDFEncryptor> Clone() const override;
  // Slot 14: always 32.
  uint32_t GetKeyLength() const override { return kFileKeySize; }

 private:
  // U and UE from the user password, or O and OE from the owner password
  // (hashed together with U, which must exist). False when the password
  // cannot be prepared or random bytes or a primitive fail.
  bool ComputePasswordValues(bool owner);
  // The file key under AES-256 with key, zero IV, without the padding block.
  bool ComputeWrappedKey(std::span<const uint8_t> key, std::vector<uint8_t>& wrapped) const;
  bool ComputePerms();
  bool PreparePassword(std::span<const char16_t> password);

  std::vector<uint8_t> ue_;
  std::vector<uint8_t> oe_;
  std::vector<uint8_t> perms_;
  WPDFSecretBytes preparedPassword_;
};

}  // namespace pympdf
