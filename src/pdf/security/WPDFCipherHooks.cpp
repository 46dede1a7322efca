/*
 * Forwards cipher requests to the handler from a place where its class is complete. A stream
 * clones the document's handler, then keys the clone for its own object before encrypting.
 */
#include "pdf/security/WPDFCipherHooks.h"

#include <stdexcept>

#include "pdf/object/WPDFFileContext.h"
#include "pdf/security/WPDFEncryptor.h"

namespace pympdf {

void WPDFEncryptorRelease::operator()(WPDFEncryptor* encryptor) const { delete encryptor; }

WPDFEncryptorCopy CloneEncryptor(const WPDFEncryptor& handler) {
  try {
    return WPDFEncryptorCopy(handler.Clone().release());
  } catch (const std::invalid_argument&) {
    return nullptr;  // no keys to copy: the stream refuses to write
  }
}

void SetEncryptorObjectKey(WPDFEncryptor& encryptor, uint32_t objectNumber, uint32_t generation) {
  encryptor.SetObjectKey(objectNumber, generation);
}

bool EncryptBytes(WPDFEncryptor& encryptor, std::span<const uint8_t> plain,
                  std::vector<uint8_t>& cipher) {
  return encryptor.Encrypt(plain, cipher);
}

bool EncryptsWithAes(const WPDFFileContext& document) {
  const WPDFEncryptor* handler = document.SecurityHandler();
  // No handler counts as not AES, so WPDFStream::GetLength then adds no room for a vector or
  // padding.
  return handler != nullptr && handler->UsesAes();
}

}  // namespace pympdf
