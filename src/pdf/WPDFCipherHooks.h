#pragma once
// What strings and streams need of the standard security handler, in one
// place. The security handler implements these; until it is part of the
// build no document encrypts (the handler slot stays empty), and the
// stand-ins fail closed: nothing is ever written in the clear because a
// cipher was missing.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace pympdf {

class WPDFDocument;
class WPDFEncryptor;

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
bool EncryptsWithAes(const WPDFDocument& document);

}  // namespace pympdf
