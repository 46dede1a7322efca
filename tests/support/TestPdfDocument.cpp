/*
 * Builds a one-page PDF around the objects a test hands over, and reads back what was written. The
 * constructor fixes the first three object numbers, Encrypt optionally prepares a security
 * handler, and Write puts everything into the file in order, ending with the cross-reference
 * table. WriteToFile and WriteObject skip the surrounding document and return the bare bytes. The
 * remaining functions pick single values out of written bytes or out of the output of external
 * tools.
 */
#include "support/TestPdfDocument.h"

#include <memory>
#include <sstream>

#include "pdf/file/WPDFFile.h"
#include "pdf/security/WPDFEncryptionDictionary.h"
#include "pdf/security/WPDFEncryptor.h"
#include "support/TestFiles.h"

namespace pympdf::testing {

namespace {

// Writes its body unchanged between the dictionary's begin and end, for objects whose entries are
// plain text known beforehand.
class FixedDictionary : public WPDFObject {
 public:
  FixedDictionary(WPDFFileContext* document, uint32_t number, std::string body)
      : WPDFObject(document, number, 0, "Fixed"), body_(std::move(body)) {}
  bool BeginObject(WPDFFile* f) override { return BeginDictionaryObject(f); }
  bool WriteBody(WPDFFile* f) override { return f->Write(body_); }
  bool EndObject(WPDFFile* f) override { return EndDictionaryObject(f); }

 private:
  std::string body_;
};

}  // namespace

TestPdfDocument::TestPdfDocument() {
  document.ResetXref();
  // The callback reads catalogEntries when the catalog is written, so a test may fill it after
  // construction. It holds this, and the catalog holds the document's address, so the object has
  // to stay where it was made.
  document.catalog = std::make_unique<WPDFWriteRedirectObject>(
      &document, document.NextObjectNumber(), 0, "Catalog", [this](WPDFFile* file) {
        return file->Write("<<\r\n/Type /Catalog\r\n/Pages 2 0 R\r\n") &&
               file->Write(catalogEntries) && file->Write(">>\r\n");
      });
  // These two numbers are taken and dropped because the catalog and Write spell 2 and 3 out as
  // text. The next number handed out is 4.
  document.NextObjectNumber();  // 2, the page tree
  document.NextObjectNumber();  // 3, the page
}

// The dictionary takes the next free object number at the time of the call. The keys have to wait
// for Write, where the file identifier is built.
void TestPdfDocument::Encrypt(int mode, std::u16string_view userPassword,
                              std::u16string_view ownerPassword) {
  document.securityHandler = WPDFEncryptor::Create(mode);
  document.securityHandler->SetUserPassword(userPassword);
  document.securityHandler->SetOwnerPassword(ownerPassword);
  document.securityHandler->SetPermissions(-3904);
  document.encrypting = true;
  document.encryptDict =
      std::make_unique<WPDFEncryptionDictionary>(&document, document.NextObjectNumber(), 0);
}

bool TestPdfDocument::Write(const std::filesystem::path& path,
                            std::span<WPDFObject* const> objects) {
  FixedDictionary pages(&document, 2, "/Type /Pages\r\n/Kids [3 0 R]\r\n/Count 1\r\n");
  FixedDictionary page(&document, 3,
                       "/Type /Page\r\n/Parent 2 0 R\r\n/MediaBox [0 0 200 200]\r\n"
                       "/Resources <<\r\n>>\r\n");
  WPDFFile file;
  if (!file.Create(WidePath(path))) return false;
  // The order matters: the keys depend on the identifier, and they must be ready before the first
  // object is written.
  document.BuildFileID(std::vector<std::u16string>{u"test"});
  if (document.encryptDict) {
    document.securityHandler->SetFileID(*document.fileID);
    if (!document.securityHandler->ComputeKeys()) return false;
  }
  // From here on failures are collected without stopping: &= still makes each later call, so the
  // file is closed in every case and one failure is enough to return false.
  bool ok = document.WriteHeader(&file, 1, 0);
  ok &= document.catalog->WriteIndirectObject(&file);
  ok &= pages.WriteIndirectObject(&file);
  ok &= page.WriteIndirectObject(&file);
  for (WPDFObject* object : objects) ok &= object->WriteIndirectObject(&file);
  if (document.encryptDict) ok &= document.encryptDict->WriteIndirectObject(&file);
  if (document.infoDict) ok &= document.infoDict->WriteIndirectObject(&file);
  ok &= document.WriteXrefAndTrailer(&file);
  ok &= file.Close();
  return ok;
}

Written WriteToFile(const std::function<bool(WPDFFile*)>& writer) {
  ScratchDir dir;
  WPDFFile file;
  Written result;
  if (!file.Create(dir.Wide("out"))) return result;
  result.ok = writer(&file);
  // The file is closed before it is read back, so buffered bytes are included. When the writer
  // fails, the bytes written so far are still returned with ok false.
  result.ok &= file.Close();
  result.bytes = ReadFileBytes(dir / "out");
  return result;
}

Written WriteObject(WPDFObject& object) {
  return WriteToFile([&](WPDFFile* file) { return object.WriteIndirectObject(file); });
}

// Takes the first opening keyword and the last closing one, so data that contains either word
// stays whole. The 8 is the length of "stream" with its CR LF: for the data "abc" right after a
// keyword at 0, the end is found at 11 and 11 - 0 - 8 gives 3 bytes. Missing keywords give an
// empty string.
std::string StreamData(const std::string& written) {
  const size_t start = written.find("stream\r\n");
  const size_t end = written.rfind("\r\nendstream");
  if (start == std::string::npos || end == std::string::npos || end < start + 8) return {};
  return written.substr(start + 8, end - start - 8);
}

std::string PdfinfoField(const std::string& output, const std::string& key) {
  std::istringstream lines(output);
  // With the colon in the prefix, "Page" does not match a "Pages:" line. The first matching line
  // decides.
  const std::string prefix = key + ":";
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix, 0) != 0) continue;
    const size_t start = line.find_first_not_of(' ', prefix.size());
    return start == std::string::npos ? std::string() : line.substr(start);
  }
  return {};
}

std::string DecodedStreamData(const std::filesystem::path& pdf, uint32_t objectNumber) {
  // Only the data on standard output; qpdf's messages would mix into it.
  const CommandResult r = RunCommand("(qpdf --show-object=" + std::to_string(objectNumber) +
                                     " --filtered-stream-data " + Quote(pdf) + " 2>/dev/null)");
  // A failure comes back as text in place of the data, so a comparison with the expected data
  // shows it.
  return r.exitCode == 0 ? r.output : "<qpdf failed: " + r.output + ">";
}

}  // namespace pympdf::testing
