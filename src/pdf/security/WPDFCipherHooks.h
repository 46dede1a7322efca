#pragma once
// What strings and streams need of the standard security handler, in one
// place, so that they depend on no handler class. Every request fails
// closed: a stream or string that cannot be encrypted is never written in
// the clear.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace pympdf {

class WPDFEncryptor;
class WPDFFileContext;

struct WPDFEncryptorRelease {
  void operator()(WPDFEncryptor* encryptor) const;
};
using WPDFEncryptorCopy = std::unique_ptr<WPDFEncryptor, WPDFEncryptorRelease>;

// A copy of the handler for one stream; null when it cannot be copied.
WPDFEncryptorCopy CloneEncryptor(const WPDFEncryptor& handler);
// Keys the handler for the object whose data it encrypts next.
void SetEncryptorObjectKey(WPDFEncryptor& encryptor, uint32_t objectNumber, uint32_t generation);
// RC4 keeps the length; AES gives 16 initialisation-vector bytes and the
// ciphertext padded to whole blocks.
bool EncryptBytes(WPDFEncryptor& encryptor, std::span<const uint8_t> plain,
                  std::vector<uint8_t>& cipher);
// The document's encryption is one of the AES methods, whose output is
// longer than its input.
bool EncryptsWithAes(const WPDFFileContext& document);

}  // namespace pympdf
