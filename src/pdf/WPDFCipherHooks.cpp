#include "pdf/WPDFCipherHooks.h"

// Stand-ins until the security handler exists: no encryptor can be made,
// so none is ever copied, keyed or released, and every request fails.

namespace pympdf {

void WPDFEncryptorRelease::operator()(WPDFEncryptor*) const {}

WPDFEncryptorCopy CloneEncryptor(const WPDFEncryptor&) { return nullptr; }

void SetEncryptorObjectKey(WPDFEncryptor&, uint32_t, uint32_t) {}

bool EncryptBytes(WPDFEncryptor&, std::span<const uint8_t>, std::vector<uint8_t>& cipher) {
  cipher.clear();
  return false;
}

bool EncryptsWithAes(const WPDFDocument&) { return false; }

}  // namespace pympdf
