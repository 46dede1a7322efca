#pragma once
// The standard security handler of the output file, RC4 with a 128-bit key
// (revision 3), and the base of the AES handlers. The document writer gives
// it the passwords, the permission value and the file identifier; it turns
// them into the /O and /U values and the file key, then keys every string
// and stream with the key of the object that holds it.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "pdf/security/WPDFEncryptorSecret.h"
#include "pdf/security/crypto/Rc4.h"

namespace pympdf {

class WPDFEncryptor {
 public:
  static constexpr std::size_t kFileIDSize = 16;
  // The RC4 and AES-128 password values hold 32 bytes of password.
  static constexpr std::size_t kPaddedPasswordSize = 32;

  // Modes 0 and 1 RC4, 2 AES-128, 3 AES-256; any other mode throws
  // std::invalid_argument.
  static std::unique_ptr<WPDFEncryptor> Create(int32_t mode);

  // Slot 0: passwords and keys are wiped.
  virtual ~WPDFEncryptor();
  WPDFEncryptor(const WPDFEncryptor&) = delete;
  WPDFEncryptor& operator=(const WPDFEncryptor&) = delete;

  // Slot 1: O, the file key and U (and for AES-256 OE, UE and Perms). False
  // when they cannot be made (no file identifier, no random bytes, a
  // password the AES-256 preparation refuses, or in the RC4 and AES-128
  // modes a password PDFDocEncoding cannot hold exactly); nothing may be
  // encrypted then.
  virtual bool ComputeKeys();
  // Slot 2: keys the handler for the object whose data it encrypts next.
  virtual void SetObjectKey(uint32_t objectNumber, uint32_t generation);
  // Slot 3: from the file key, object number and generation.
  virtual void DeriveObjectKey(std::span<const uint8_t, 21> input);
  // Slot 4: the encrypted form of data. RC4 keeps the length (and continues
  // the keystream of the last SetObjectKey); AES gives 16 bytes of
  // initialisation vector and the data padded to whole blocks, an empty
  // input included. False, with out empty, when no key is ready.
  virtual bool Encrypt(std::span<const uint8_t> data, std::vector<uint8_t>& out);
  // Slots 5 to 10: the AES-256 values; empty, and ignored, in other modes.
  virtual std::span<const uint8_t> GetUE() const;
  virtual void SetUE(std::span<const uint8_t> value);
  virtual std::span<const uint8_t> GetOE() const;
  virtual void SetOE(std::span<const uint8_t> value);
  virtual std::span<const uint8_t> GetPerms() const;
  virtual void SetPerms(std::span<const uint8_t> value);
  // Slot 11: the RC4 state, the AES-128 object key or the AES-256 file key.
  virtual std::span<const uint8_t> GetCipherKey() const;
  // Slot 12: RC4 with an explicit key, through this handler's state. Throws
  // std::invalid_argument for an empty key or sizes that differ.
  virtual bool RC4Encrypt(std::span<const uint8_t> input, std::span<const uint8_t> key,
                          std::span<uint8_t> output);
  // Slot 13: a handler for one stream. It holds only the file key, the one
  // thing a stream's cipher needs; SetObjectKey before encrypting (except
  // AES-256, whose file key is the cipher key). Throws
  // std::invalid_argument when there is no file key to copy.
  virtual std::unique_ptr<WPDFEncryptor> Clone() const;
  // Slots 14 and 15: the length of the current object key in bytes.
  virtual uint32_t GetKeyLength() const;
  virtual void SetKeyLength(uint32_t length);

  // MD5 of a buffer; throws std::invalid_argument for a missing pointer.
  static void ComputeMD5(const uint8_t* data, uint32_t length, uint8_t* digest);
  // The RC4 key schedule into the handler's state; throws
  // std::invalid_argument for an empty key.
  void RC4SetKey(std::span<const uint8_t> key);
  // output = input XOR the keystream of the current state; throws
  // std::invalid_argument before a key is set or when the sizes differ.
  bool RC4Process(std::span<uint8_t> output, std::span<const uint8_t> input);

  // Set-up by the document writer, before ComputeKeys. The whole password
  // is kept: the RC4 and AES-128 values use its first 32 characters, the
  // AES-256 values up to 127 bytes of its prepared form.
  void SetUserPassword(std::u16string_view password);
  void SetOwnerPassword(std::u16string_view password);
  void SetPermissions(int32_t permissions) { permissions_ = permissions; }
  void SetFileID(std::span<const uint8_t, kFileIDSize> fileID);

  uint32_t Mode() const { return mode_; }
  int32_t Permissions() const { return permissions_; }
  std::span<const uint8_t> GetO() const { return o_; }
  std::span<const uint8_t> GetU() const { return u_; }
  std::span<const uint8_t> FileKey() const { return fileKey_.span(); }
  bool IsKeyReady() const { return keyReady_; }
  bool UsesAes() const { return mode_ >= 2; }

 protected:
  explicit WPDFEncryptor(uint32_t mode) : mode_(mode) {}

  // The RC4 form of the owner value (revision 3), made first by ComputeKeys.
  bool ComputeOwnerValue();
  // The password in PDFDocEncoding, completed with the standard padding
  // string: exactly 32 bytes. False, with padded empty, when a character of
  // the password has no PDFDocEncoding code.
  static bool PadPassword(std::span<const char16_t> password, WPDFSecretBytes& padded);
  // Forgets the current object key: a failed keying must not leave the
  // previous object's key in place.
  void ClearCipher();

  const uint32_t mode_;
  uint32_t keyLength_ = 0;
  WPDFSecretBytes fileKey_;
  bool keyReady_ = false;
  WPDFEncryptorSecret<char16_t> ownerPassword_;
  WPDFEncryptorSecret<char16_t> userPassword_;
  std::optional<std::array<uint8_t, kFileIDSize>> fileID_;
  int32_t permissions_ = 0;
  std::vector<uint8_t> u_;
  std::vector<uint8_t> o_;
  // RC4 state for modes 0 and 1; the AES-128 handler keeps its object key in
  // objectKey_.
  Rc4 rc4_;
  WPDFSecretBytes objectKey_;
};

}  // namespace pympdf
