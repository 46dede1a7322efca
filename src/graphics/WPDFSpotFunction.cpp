/*
 * Turns a host spot-function name into the text of a PDF object. The name is looked up in a fixed
 * table first, then, if procedures are allowed, among the marker lines of the custom file. An
 * empty result at any stage means "not found", and only WriteBody replaces it with the fallback.
 * The custom file is read again at each lookup that reaches it.
 */
#include "graphics/WPDFSpotFunction.h"

#include <algorithm>
#include <array>

#include "host/config/CustomDir.h"
#include "host/files/SystemIOPath.h"
#include "pdf/file/WPDFFile.h"

namespace pympdf {

namespace {

constexpr std::string_view kFallbackBody = "/Round\r\n";
// A custom file larger than this is not a file of procedures.
constexpr uint64_t kMaxCustomFileSize = 1 << 20;

struct PredefinedSpot {
  std::u16string_view hostName;
  std::string_view body;
};

// Apart from S/Dot and S/Euclidean, a row's body is its host name without the "S". The array size
// must equal the number of rows: spare elements would have empty names, and an empty name would
// match them.
constexpr std::array<PredefinedSpot, 22> kPredefined{{
    {u"S/Dot", "/SimpleDot\r\n"},
    {u"S/Euclidean", "/Round\r\n"},
    {u"S/Line", "/Line\r\n"},
    {u"S/LineX", "/LineX\r\n"},
    {u"S/LineY", "/LineY\r\n"},
    {u"S/Round", "/Round\r\n"},
    {u"S/Diamond", "/Diamond\r\n"},
    {u"S/Ellipse", "/Ellipse\r\n"},
    {u"S/EllipseA", "/EllipseA\r\n"},
    {u"S/InvertedEllipseA", "/InvertedEllipseA\r\n"},
    {u"S/EllipseB", "/EllipseB\r\n"},
    {u"S/EllipseC", "/EllipseC\r\n"},
    {u"S/InvertedEllipseC", "/InvertedEllipseC\r\n"},
    {u"S/Square", "/Square\r\n"},
    {u"S/Cross", "/Cross\r\n"},
    {u"S/Rhomboid", "/Rhomboid\r\n"},
    {u"S/DoubleDot", "/DoubleDot\r\n"},
    {u"S/InvertedDoubleDot", "/InvertedDoubleDot\r\n"},
    {u"S/InvertedSimpleDot", "/InvertedSimpleDot\r\n"},
    {u"S/CosineDot", "/CosineDot\r\n"},
    {u"S/Double", "/Double\r\n"},
    {u"S/InvertedDouble", "/InvertedDouble\r\n"},
}};

// Each byte is compared as the character of the same value. Without the unsigned cast, a byte such
// as 0xE9 could be sign-extended to 0xFFE9 and never match.
bool Equals(std::string_view narrow, std::u16string_view wide) {
  return std::ranges::equal(narrow, wide, [](char a, char16_t b) {
    return static_cast<char16_t>(static_cast<unsigned char>(a)) == b;
  });
}

// The name a marker line stands for: "S/" and what follows its first "/";
// without a "/" the rest of the line, which no "S/" name equals.
bool MarkerNames(std::string_view line, std::u16string_view name) {
  constexpr std::string_view kMarker = "%@Spot";
  if (!line.starts_with(kMarker)) return false;
  std::string_view rest = line.substr(kMarker.size());
  const size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return Equals(rest, name);
  // For the name "S/MyDot", both "%@Spot/MyDot" and "%@SpotFunction/MyDot" match, as only the text
  // after the first slash counts. The comparison is exact, so a trailing blank or another case
  // prevents a match.
  return name.starts_with(u"S/") && Equals(rest.substr(slash + 1), name.substr(2));
}

std::string ReadCustomFile() {
  WPDFFile file;
  if (!file.OpenForRead(SystemIO::Path::Combine(GetCustomDir(), u"userproc.pdf"))) return {};
  std::string text;
  std::array<char, 4096> buffer{};
  uint64_t got = 0;
  while (file.Read(buffer.data(), buffer.size(), got) && got > 0) {
    // Checked before appending, so an oversized file gives no text at all rather than a truncated
    // procedure.
    if (text.size() + got > kMaxCustomFileSize) return {};
    text.append(buffer.data(), static_cast<size_t>(got));
  }
  return text;
}

}  // namespace

std::string FindSpotProcedure(std::string_view fileText, std::u16string_view name) {
  size_t pos = 0;
  // One line, without its end; a CR LF pair is one line end.
  auto nextLine = [&](std::string_view& line) {
    if (pos >= fileText.size()) return false;
    const size_t end = fileText.find_first_of("\r\n", pos);
    const size_t stop = end == std::string_view::npos ? fileText.size() : end;
    line = fileText.substr(pos, stop - pos);
    // The two tests below step over one line end: CR, LF or CR LF. In "a\n\nb" the second call
    // therefore yields an empty line, which is what ends a procedure.
    pos = stop;
    if (pos < fileText.size() && fileText[pos] == '\r') ++pos;
    if (pos < fileText.size() && fileText[pos] == '\n') ++pos;
    return true;
  };
  std::string_view line;
  bool found = false;
  while (!found && nextLine(line)) found = MarkerNames(line, name);
  if (!found) return {};
  std::string procedure;
  // Only a truly empty line or the end of the text stops the copy; a line holding a blank, or
  // another marker, is copied too.
  while (nextLine(line) && !line.empty()) {
    procedure.append(line);
    procedure.append("\r\n");
  }
  return procedure;
}

std::string GetSpotFunctionBody(std::u16string_view name, bool allowProcedures) {
  // The table is searched first, so the custom file cannot redefine a predefined name.
  for (const PredefinedSpot& spot : kPredefined)
    if (spot.hostName == name) return std::string(spot.body);
  if (!allowProcedures) return {};
  return FindSpotProcedure(ReadCustomFile(), name);
}

WPDFSpotFunction::WPDFSpotFunction(WPDFFileContext* document, uint32_t objectNumber,
                                   uint32_t generation, std::u16string_view name)
    : WPDFObject(document, objectNumber, generation, "SpotFunction"), name_(name) {}

bool WPDFSpotFunction::WriteBody(WPDFFile* file) {
  std::string body = GetSpotFunctionBody(name_, !Document()->IsEncrypting());
  if (body.empty()) body = kFallbackBody;
  file->Write(body);
  return true;
}

}  // namespace pympdf
