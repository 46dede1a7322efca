/*
 * Writes a base space and a colour table as one PDF array, sending the table down a plain
 * hexadecimal path or an encrypted one. The constructor settles which path, from the document's
 * state at that moment. The table and the base must be in place before WriteBody runs.
 */
#include "graphics/color/WPDFColorSpaceIndexed.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFFileContext.h"
#include "pdf/security/WPDFEncryptor.h"
#include "pdf/syntax/WPDFString.h"

namespace pympdf {

namespace {

constexpr size_t kEntriesPerLine = 64;

}  // namespace

WPDFColorSpaceIndexed::WPDFColorSpaceIndexed(WPDFFileContext* document, uint32_t objectNumber)
    : WPDFColorSpace(document, objectNumber, "WPDFColorSpaceIndexed", "/Indexed "),
      encrypt_(document->IsEncrypting()) {
  entries_.reserve(kMaxEntries);
}

WPDFColorSpaceIndexed::~WPDFColorSpaceIndexed() = default;

void WPDFColorSpaceIndexed::AddLookupByte(uint32_t index, uint8_t byte) {
  if (index >= kMaxEntries) return;
  // Index 2 on an empty table gives three entries, with 0 and 1 empty.
  if (entries_.size() <= index) entries_.resize(index + 1);
  entries_[index].push_back(static_cast<char>(byte));
}

bool WPDFColorSpaceIndexed::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  if (entries_.empty()) {
    // "[... -1 <>]" is no colour space any reader takes.
    file->LatchError();
    return false;
  }
  bool ok = file->Write("[");
  ok &= file->Write(Family());
  ok &= file->Write("\r\n");
  ok &= baseObject != nullptr ? baseObject->WriteReference(file) : file->Write(baseText);
  ok &= file->Write("\r\n");
  // The format asks for the highest index, not the count: 256 colours give 255.
  ok &= file->Printf("%d", static_cast<int32_t>(entries_.size()) - 1);
  ok &= file->Write("\r\n<");
  ok &= encrypt_ ? WriteEncryptedTable(file) : WriteTable(file);
  return ok & file->Write(">\r\n]\r\n");
}

bool WPDFColorSpaceIndexed::WriteTable(WPDFFile* file) {
  bool ok = true;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const std::string& entry = entries_[i];
    std::string hex;
    hex.reserve(2 * entry.size() + 1);
    // Without the cast, a signed char holding FF would widen to -1 and print as FFFFFFFF.
    for (const char byte : entry) hex += FormatText("%02X", static_cast<uint8_t>(byte));
    hex += ' ';
    ok &= file->Write(hex);
    if ((i + 1) % kEntriesPerLine == 0) ok &= file->Write("\r\n");
  }
  return ok;
}

bool WPDFColorSpaceIndexed::WriteEncryptedTable(WPDFFile* file) {
  std::vector<uint8_t> plain;
  // The entries run together, so a reader splits them by the base's component count, and one short
  // entry would shift the colours after it.
  for (const std::string& entry : entries_) plain.insert(plain.end(), entry.begin(), entry.end());
  // The space's own copy of the handler, keyed once for its one string.
  const WPDFEncryptor* handler = Document()->SecurityHandler();
  WPDFEncryptorCopy cipher = handler != nullptr ? CloneEncryptor(*handler) : nullptr;
  std::vector<uint8_t> encrypted;
  // A reader derives the key from the number and generation of the enclosing object, so both go
  // into it here.
  if (cipher) SetEncryptorObjectKey(*cipher, ObjectNumber(), Generation());
  if (!cipher || !EncryptBytes(*cipher, plain, encrypted) || encrypted.empty()) {
    // Never in the clear.
    file->LatchError();
    return false;
  }
  return file->Write(WPDFString::Escape(encrypted.data(), static_cast<uint32_t>(encrypted.size()),
                                        true));
}

}  // namespace pympdf
