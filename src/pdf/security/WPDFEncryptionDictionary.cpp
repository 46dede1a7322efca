/*
 * Writes what a reader needs to check a password and rebuild the file key. The handler's mode
 * picks the entries: modes 0 and 1 give /V 2 and /R 3, mode 2 gives 4 and 4, mode 3 gives 5 and 6.
 * The handler's values must be computed beforehand, since they are written as they stand.
 */
#include "pdf/security/WPDFEncryptionDictionary.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/security/WPDFEncryptor.h"
#include "pdf/syntax/WPDFString.h"

namespace pympdf {

namespace {

// The linearized layout puts this dictionary with the first page.
constexpr uint32_t kLinearizationPart = 3;

}  // namespace

WPDFEncryptionDictionary::WPDFEncryptionDictionary(WPDFFileContext* document, uint32_t objectNumber,
                                                   uint32_t generation)
    : WPDFObject(document, objectNumber, generation, "WPDFEncryptionDictionary") {
  linearizationPart = kLinearizationPart;
}

bool WPDFEncryptionDictionary::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  const WPDFEncryptor* securityHandler = Document()->SecurityHandler();
  if (securityHandler == nullptr) return false;
  const WPDFEncryptor& handler = *securityHandler;
  const uint32_t mode = handler.Mode();

  WPDFString value(Document(), ObjectNumber(), Generation());
  WPDFDictionaryWriter dictionary(file);
  // These strings are inputs to the key derivation, so a reader must be able to read them before
  // it has a key.
  const auto hex = [&](std::string_view key, std::span<const uint8_t> bytes) {
    value.SetBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
    value.exempt = true;
    value.hex = true;
    dictionary.String(key, value);
  };

  // Counted in bits here but in bytes inside /CF: 128 bits match the 16 there, 256 the 32.
  dictionary.Open().Integer("/Length", mode == 3 ? 256 : 128);
  if (mode == 2)
    dictionary.Entry("/CF", "<</StdCF<</Length 16/AuthEvent/DocOpen/CFM/AESV2>>>>",
                     WPDFDictionaryWriter::Gap::kNone);
  if (mode == 3)
    dictionary.Entry("/CF", "<</StdCF<</Length 32/AuthEvent/DocOpen/CFM/AESV3>>>>",
                     WPDFDictionaryWriter::Gap::kNone);
  dictionary.Integer("/V", mode == 2 ? 4 : mode == 3 ? 5 : 2).Entry("/Filter", "/Standard");
  hex("/O", handler.GetO());
  hex("/U", handler.GetU());
  // The base handler hashes this same value into the file key, so a different number here would
  // lead a reader to another key.
  dictionary.Integer("/P", handler.Permissions());
  if (mode == 3) {
    hex("/OE", handler.GetOE());
    hex("/UE", handler.GetUE());
    hex("/Perms", handler.GetPerms());
  }
  dictionary.Integer("/R", mode == 2 ? 4 : mode == 3 ? 6 : 3);
  // Modes 0 and 1 write no /CF, so they have no StdCF filter to name.
  if (mode >= 2) dictionary.Entries("/StrF/StdCF/StmF/StdCF");
  return dictionary.Close();
}

}  // namespace pympdf
