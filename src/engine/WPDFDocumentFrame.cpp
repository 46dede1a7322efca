/*
 * Keeps one cross-reference line per object number and writes what frames the objects of the file:
 * the header before them, the table and trailer after them. SetXrefEntry records offsets in
 * xrefLines, and WriteXrefAndTrailer turns those lines into the section, then uses its position
 * and count for "startxref" and "/Size". An entry recorded after that is not in the table. The
 * trailer lists only dictionaries that exist by then, and an "/ID" only when BuildFileID has run
 * before it.
 */
#include "engine/WPDFDocument.h"
#include "engine/WPDFEngine.h"
#include "host/system/ApplicationInfo.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/security/crypto/Md5.h"
#include "pympdf/IPDFSettings.h"
#include "settings/PDFVersion.h"

namespace pympdf {

namespace {

// Counted in bytes of UTF-16, so the limit stands for 500 code units.
constexpr size_t kFileIDTextLimit = 1000;

// A table entry must be exactly 20 bytes, since readers find entries by multiplying: 10 digits,
// space, 5 digits, space, letter, CR and LF. Offset 1234 in use gives "0000001234 00000 n".
std::string XrefLine(uint32_t offset, int32_t generation, bool free) {
  return FormatText("%.10i %.5i %c\r\n", offset, generation, free ? 'f' : 'n').substr(0, 20);
}

void AppendUtf16LE(std::vector<uint8_t>& bytes, std::u16string_view text) {
  for (char16_t unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
}

}  // namespace

// An empty string marks a number without an entry. Entry 0 is set at once as the head of the free
// list.
void WPDFDocument::ResetXref() {
  xrefLines.assign(256, std::string());
  SetXrefEntry(0, 0, 65535, true);
}

// A second call for the same number replaces the first line. Numbers beyond the table grow it, and
// the slots between stay empty.
void WPDFDocument::SetXrefEntry(int32_t number, uint32_t offset, int32_t generation, bool free) {
  if (cancelled || number < 0) return;
  const auto index = static_cast<size_t>(number);
  if (xrefLines.size() <= index) xrefLines.resize(index + 1);
  xrefLines[index] = XrefLine(offset, generation, free);
}

bool WPDFDocument::WriteHeader(WPDFFile* file) {
  const IPDFSettings& settings = Settings();
  return WriteHeader(file, settings.GetPDFVersion(), settings.GetPortability());
}

bool WPDFDocument::WriteHeader(WPDFFile* file, int pdfVersion, int portability) {
  if (cancelled || !WPDFFile::IsSound(file)) return false;
  bool ok = file->Printf("%%PDF-%s\r\n", HeaderVersion(PDFVersion{pdfVersion}));
  // Four bytes above 127 in a comment tell transfer programs that the file is binary.
  if (portability == 1 || encrypting) ok &= file->Printf("%%\xE2\xE3\xCF\xD3\r\n");
  return ok;
}

bool WPDFDocument::WriteXrefSection(WPDFFile* file, uint32_t& sectionPosition, size_t& count) {
  // Taken before "xref" is written, because "startxref" has to point at that keyword.
  bool ok = file->GetPosition(sectionPosition);
  // Every number up to the highest written one is listed: a number that was
  // given out but never written becomes a free entry, so no later object is
  // hidden behind a gap.
  count = xrefLines.size();
  while (count > 1 && xrefLines[count - 1].empty()) --count;
  // With gaps at 2 and 5, the head links to 2, entry 2 to 5 and entry 5 to 0.
  std::vector<size_t> freeNumbers;
  for (size_t i = 1; i < count; ++i)
    if (xrefLines[i].empty()) freeNumbers.push_back(i);

  ok &= file->Write("xref\r\n");
  ok &= file->Printf("%i %i\r\n", 0, count);
  size_t nextFree = 0;
  for (size_t i = 0; i < count && ok; ++i) {
    const bool isHead = i == 0;
    if (isHead || xrefLines[i].empty()) {
      // The free list runs from object 0 through every gap back to 0.
      const size_t next = nextFree < freeNumbers.size() ? freeNumbers[nextFree++] : 0;
      // The head's stored line is passed over, since its link is known only now that the gaps are
      // collected.
      const std::string line = isHead ? XrefLine(static_cast<uint32_t>(next), 65535, true)
                                      : XrefLine(static_cast<uint32_t>(next), 0, true);
      ok &= file->Write(line);
    } else {
      ok &= file->Write(xrefLines[i]);
    }
  }
  return ok;
}

bool WPDFDocument::WriteXrefAndTrailer(WPDFFile* file) {
  if (cancelled || !WPDFFile::IsSound(file)) return false;
  uint32_t sectionPosition = 0;
  size_t count = 0;
  bool ok = WriteXrefSection(file, sectionPosition, count);
  ok &= file->Write("trailer\r\n");
  WPDFDictionaryWriter trailer(file);
  // "/Size" is the highest listed number plus one, which is the count because the table starts at
  // 0.
  trailer.Open().Integer("/Size", static_cast<int64_t>(count));
  if (catalog) trailer.Reference("/Root", *catalog);
  if (infoDict) trailer.Reference("/Info", *infoDict);
  if (encrypting && encryptDict) trailer.Reference("/Encrypt", *encryptDict);
  if (fileID) trailer.Entry("/ID", FileIDArray());
  ok &= trailer.Close();
  ok &= file->Printf("startxref\r\n%i\r\n", sectionPosition);
  ok &= file->Printf("%%%%EOF");
  return ok;
}

// Both halves are the same 16-byte digest in hex, 32 digits each, as is usual for a file that has
// not been updated since its creation.
std::string WPDFDocument::FileIDArray() const {
  if (!fileID) return {};
  std::string hex;
  for (uint8_t byte : *fileID) hex += FormatText("%02x", byte);
  return "[<" + hex + "><" + hex + ">]";
}

std::string WPDFDocument::XrefLineOf(uint32_t number) const {
  // Every number of a linearized file is written; a line missing all the
  // same is a free entry rather than a hole in the section.
  if (number < xrefLines.size() && !xrefLines[number].empty()) return xrefLines[number];
  return XrefLine(0, number == 0 ? 65535 : 0, true);
}

WPDFDocument::FileID WPDFDocument::ComputeFileID(const ZuvUtils::SystemTime& now,
                                                 std::span<const std::u16string> pieces) {
  std::vector<uint8_t> text;
  text.reserve(kFileIDTextLimit);
  const std::string stamp = FormatText("%04d%02d%02d%02d%02d%02d", now.year, now.month, now.day,
                                       now.hour, now.minute, now.second);
  AppendUtf16LE(text, std::u16string(stamp.begin(), stamp.end()));
  for (const std::u16string& piece : pieces) {
    // A piece that would reach the limit is skipped; the next may still fit.
    if (text.size() + piece.size() * 2 < kFileIDTextLimit) AppendUtf16LE(text, piece);
  }
  return ComputeMD5(text);
}

void WPDFDocument::BuildFileID() {
  const IPDFSettings& settings = Settings();
  const std::vector<std::u16string> texts = {settings.GetAuthor(),   engine->GetCreator(),
                                             engine->GetTitle(),     settings.GetSubject(),
                                             settings.GetKeywords(), settings.GetOutputFile()};
  BuildFileID(texts);
}

// The order of the texts counts, as it changes the digest and decides which pieces fit. Each call
// reads the clock again and replaces the earlier ID.
void WPDFDocument::BuildFileID(std::span<const std::u16string> texts) {
  std::vector<std::u16string> pieces;
  pieces.reserve(texts.size() + 1);
  pieces.push_back(ApplicationInfo::Resources::GetString(1));
  pieces.insert(pieces.end(), texts.begin(), texts.end());
  fileID = std::make_unique<FileID>(ComputeFileID(ZuvUtils::DateTime::GetSystemTime(), pieces));
}

}  // namespace pympdf
