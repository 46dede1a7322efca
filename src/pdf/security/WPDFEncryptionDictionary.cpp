#include "pdf/security/WPDFEncryptionDictionary.h"

#include "pdf/security/WPDFEncryptor.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/syntax/WPDFString.h"

namespace pympdf {

namespace {

// The linearized layout puts this dictionary with the first page.
constexpr uint32_t kLinearizationPart = 3;

}  // namespace

WPDFEncryptionDictionary::WPDFEncryptionDictionary(WPDFFileContext* document,
                                                   uint32_t objectNumber, uint32_t generation)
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
  const auto hex = [&](const char* key, std::span<const uint8_t> bytes) -> bool {
    value.SetBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
    value.exempt = true;
    value.hex = true;
    return file->Write(key) & value.Write(file) & file->Write("\r\n");
  };

  bool ok = file->Write("<<\r\n");
  ok &= file->Write(mode == 3 ? "/Length 256\r\n" : "/Length 128\r\n");
  if (mode == 2) ok &= file->Write("/CF<</StdCF<</Length 16/AuthEvent/DocOpen/CFM/AESV2>>>>\r\n");
  if (mode == 3) ok &= file->Write("/CF<</StdCF<</Length 32/AuthEvent/DocOpen/CFM/AESV3>>>>\r\n");
  ok &= file->Write(mode == 2 ? "/V 4\r\n" : mode == 3 ? "/V 5\r\n" : "/V 2\r\n");
  ok &= file->Write("/Filter /Standard\r\n");
  ok &= hex("/O ", handler.GetO());
  ok &= hex("/U ", handler.GetU());
  ok &= file->Printf("/P %i\r\n", handler.Permissions());
  if (mode == 3) {
    ok &= hex("/OE ", handler.GetOE());
    ok &= hex("/UE ", handler.GetUE());
    ok &= hex("/Perms ", handler.GetPerms());
  }
  ok &= file->Write(mode == 2 ? "/R 4\r\n" : mode == 3 ? "/R 6\r\n" : "/R 3\r\n");
  if (mode >= 2) ok &= file->Write("/StrF/StdCF/StmF/StdCF\r\n");
  ok &= file->Write(">>\r\n");
  return ok;
}

}  // namespace pympdf
