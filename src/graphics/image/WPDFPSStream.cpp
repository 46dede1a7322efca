/*
 * Wraps an EPS file in PostScript that isolates it from the surrounding job, and writes the result
 * as a PostScript XObject. BuildFromEPS fills the stream: it writes the prolog, moves the
 * artwork's lower left corner to the origin, copies the data in blocks and ends with the epilog.
 * The corner comes from ReadBoundingBox, which leaves the data at its beginning whenever it
 * succeeds, so that the copy starts there. WriteBody later adds the dictionary entries, with the
 * box taken from placement and not from the EPS data.
 */
#include "graphics/image/WPDFPSStream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/image/EpsSection.h"
#include "host/files/TemporaryFileRegistry.h"
#include "host/port/ZuvMath.h"
#include "host/text/CodePage.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

namespace {

constexpr size_t kCopyBlock = 200;
constexpr std::string_view kComment = "%%BoundingBox";

// Records the state that the epilog restores: a save, the depth of the dictionary stack and the
// number of operands. The count is taken with the name /op_count already on the stack, hence the 1
// subtracted. showpage is made empty so that the embedded document cannot put out the page itself.
constexpr std::string_view kProlog =
    "%!PS-Adobe-3.0\r\n%%EndComments\r\n"
    "userdict begin\r\n/b4_Inc_state save def\r\n/dict_count countdictstack def\r\n"
    "/op_count count 1 sub def\r\n/showpage {} def\r\n0 setgray 0 setlinecap\r\n"
    "1 setlinewidth 0 setlinejoin\r\n10 setmiterlimit [] 0 setdash newpath \r\n"
    "/languagelevel where\r\n{pop languagelevel\r\n1 ne\r\n"
    "\t{false setstrokeadjust false setoverprint\r\n\t} if\r\n} if\r\n";
// Undoes the prolog in a fixed order. Operands left behind are popped first: with 2 before and 5
// now, 3 go. Then surplus dictionaries are ended, and only then comes restore, which PostScript
// refuses while the stacks hold composite objects newer than the save. The last end matches
// userdict begin.
constexpr std::string_view kEpilog =
    "%%EndDocument\r\n"
    "count op_count sub {pop} repeat\r\ncountdictstack dict_count sub {end} repeat\r\n"
    "b4_Inc_state restore\r\nend\r\n%%EOF\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The values of one %%BoundingBox comment: the words after its colon up to
// the end of its line. A comment ends at its line: words of the next line
// are not values of this one.
std::vector<std::string_view> CommentWords(std::string_view text, size_t at) {
  std::vector<std::string_view> words;
  size_t i = at + kComment.size();
  while (i < text.size() && IsBlank(text[i])) ++i;
  // Without a colon there are no words, which FindBox takes as a broken comment. The words are
  // views into text, so text must outlive them.
  if (i >= text.size() || text[i] != ':') return words;
  ++i;
  while (i < text.size() && !IsLineEnd(text[i])) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !IsBlank(text[i]) && !IsLineEnd(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::optional<double> Number(std::string_view word) {
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word has to be a number: 12.5 passes, 12pt does not. from_chars also accepts inf and
  // nan, which isfinite turns away.
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// kAtEnd means that the values stand in the trailer, and kBroken that a comment was found but does
// not give four numbers.
enum class Found { kNone, kAtEnd, kValues, kBroken };

// The first %%BoundingBox comment of text; with skipAtEnd, the first that
// gives values rather than pointing to the trailer.
Found FindBox(std::string_view text, bool skipAtEnd, double (&values)[4]) {
  for (size_t at = text.find(kComment); at != std::string_view::npos;
       at = text.find(kComment, at + 1)) {
    const std::vector<std::string_view> words = CommentWords(text, at);
    if (!words.empty() && words[0] == "(atend)") {
      // Passing over the pointer lets the search go on to a later comment in the same text.
      if (skipAtEnd) continue;
      return Found::kAtEnd;
    }
    if (words.size() < 4) return Found::kBroken;
    for (size_t i = 0; i < 4; ++i) {
      const std::optional<double> value = Number(words[i]);
      if (!value) return Found::kBroken;
      values[i] = *value;
    }
    return Found::kValues;
  }
  return Found::kNone;
}

// Up to one comment window of the data from where it stands.
bool ReadWindow(ZuvUtils::Stream& data, std::string& buffer) {
  buffer.resize(WPDFPSStream::kCommentWindow);
  size_t read = 0;
  if (!data.Read(buffer.data(), buffer.size(), read)) return false;
  buffer.resize(read);
  return true;
}

// A PostScript coordinate as a host rectangle's field.
int32_t Coordinate(double value) {
  // The value is limited before the cast, because converting a double outside the range of int32_t
  // is undefined.
  constexpr double kLimit = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(value, -kLimit, kLimit));
}

// The title of the document comment: a path, kept on the comment's line.
std::string CommentTitle(std::u16string_view title) {
  std::string text = ZuvUtf::ToHostCodePage(title);
  // A line end would finish the comment early and leave the rest of the title to be read as
  // PostScript.
  for (char& c : text)
    if (IsLineEnd(c)) c = ' ';
  return text;
}

}  // namespace

WPDFPSStream::WPDFPSStream(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation)
    : WPDFStream(document, objectNumber, generation, "WPDFPSStream") {}

// Data without the comment, or whose first window cannot be read, gives an empty box and still
// succeeds if the data can be rewound. A broken comment, or one that points to a trailer without
// values, fails.
bool WPDFPSStream::ReadBoundingBox(ZuvUtils::Stream& data, tagRECT& box) {
  if (!data.SeekToBegin()) return false;
  std::string buffer;
  if (!ReadWindow(data, buffer)) {
    box = {};
    return data.SeekToBegin();
  }
  double values[4] = {};
  Found found = FindBox(buffer, false, values);
  if (found == Found::kNone) {
    box = {};
    return data.SeekToBegin();
  }
  if (found == Found::kAtEnd) {
    // The trailer's comment, in the last window of the data (all of it
    // when it is shorter).
    if (!data.Seek(0, ZuvUtils::SeekOrigin::End)) return false;
    const uint64_t size = data.Position();
    // The offset is negative because it counts back from the end; for data shorter than a window
    // it leads back to the first byte.
    const int64_t from = size > kCommentWindow ? -static_cast<int64_t>(kCommentWindow)
                                               : -static_cast<int64_t>(size);
    if (!data.Seek(from, ZuvUtils::SeekOrigin::End) || !ReadWindow(data, buffer)) return false;
    // In short data this window holds the header's (atend) comment again, so that one has to be
    // skipped.
    found = FindBox(buffer, true, values);
  }
  if (found != Found::kValues) return false;
  double& llx = values[0];
  double& lly = values[1];
  double& urx = values[2];
  double& ury = values[3];
  if (lly > ury) std::swap(lly, ury);
  if (llx > urx) std::swap(llx, urx);
  if (!data.SeekToBegin()) return false;
  // Fractions widen a box with positive corners: 10.6 10.6 99.2 99.2 becomes 10 10 100 100, so no
  // edge of the artwork is lost.
  box.left = Coordinate(std::trunc(llx));
  box.bottom = Coordinate(std::trunc(lly));
  box.right = Coordinate(std::ceil(urx));
  box.top = Coordinate(std::ceil(ury));
  return true;
}

bool WPDFPSStream::BuildFromEPS(uint32_t temporaryFile, std::u16string_view title) {
  const IPDFSettings& settings = Document()->Settings();
  // The encodings are chosen before PrepareData and the first Write, so that they apply to the
  // stream from its first byte.
  if (settings.GetPortability() == 0) SetAsciiStage(AsciiStage::ASCII85);
  if (settings.GetCompressText()) SetCompression(Compression::Flate);
  bool ok = PrepareData();
  ok &= Write(kProlog);

  const std::unique_ptr<ZuvUtils::Stream> data = EpsSection::Open(TMPOpenTmpFile(temporaryFile));
  if (data == nullptr) return false;
  tagRECT box{};
  ok &= ReadBoundingBox(*data, box);
  // A box starting at 20 and -5 gives "-20 5 translate". Negating in 64 bits cannot overflow.
  if (ok && (box.left != 0 || box.bottom != 0))
    ok &= Printf("%d %d translate\r\n", -int64_t{box.left}, -int64_t{box.bottom});
  ok &= Printf("%%%%BeginDocument: %s\r\n", CommentTitle(title));

  char block[kCopyBlock];
  while (ok) {
    size_t read = 0;
    ok &= data->Read(block, sizeof block, read);
    if (read > 0) ok &= Write(block, static_cast<uint32_t>(read));
    // A block that is not full marks the end of the data. When the size is an exact multiple of
    // the block, one more read of 0 bytes ends the loop.
    if (read < sizeof block) break;
  }
  ok &= Write(kEpilog);
  data->Release();
  return ok;
}

bool WPDFPSStream::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  using ZuvMath::ToPoints;
  const double bbox[4] = {ToPoints(placement.left), ToPoints(placement.bottom),
                          ToPoints(placement.right), ToPoints(placement.top)};
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/Type", "/XObject")
      .Entry("/Subtype", "/Form ")
      .Entry("/Subtype2", "/PS ")
      .Rectangle("/BBox", bbox);
  // The single & runs the base class's WriteBody even when an entry has failed, and the result is
  // still false.
  return dictionary.Result() & WPDFStream::WriteBody(file);
}

}  // namespace pympdf
