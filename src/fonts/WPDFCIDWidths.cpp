/*
 * Writes glyph widths in the compact array form of a composite font. WriteBody copies the written
 * glyphs and their widths into two parallel arrays, then walks them once, choosing at each
 * position between a range and a bracketed group. A small helper writes the numbers, breaks long
 * lines and remembers whether any write failed.
 */
#include "fonts/WPDFCIDWidths.h"

#include <vector>

#include "fonts/WPDFType0Font.h"
#include "pdf/file/WPDFFile.h"

namespace pympdf {

namespace {

// Numbers with the line break before one that would lengthen a line of
// more than 65 characters; the brackets and blanks between them never
// break a line.
class WidthNumbers {
 public:
  // Line length is counted from the file position at construction, so the helper must be made
  // after the opening bracket and its line break are written.
  explicit WidthNumbers(WPDFFile* file) : file_(file) { ok_ = file_->GetPosition(lineStart_); }

  void Number(uint16_t value) {
    uint32_t position = 0;
    ok_ &= file_->GetPosition(position);
    // The test looks at what the line already holds: at 65 characters the number still joins it,
    // at 66 it starts a new line.
    if (position - lineStart_ > kLineLength) {
      ok_ &= file_->Write("\r\n");
      ok_ &= file_->GetPosition(lineStart_);
    }
    ok_ &= file_->Printf("%i ", value);
  }
  void Text(std::string_view text) { ok_ &= file_->Write(text); }
  bool Result() const { return ok_; }

 private:
  static constexpr uint32_t kLineLength = 65;
  WPDFFile* file_;
  uint32_t lineStart_ = 0;
  bool ok_ = true;
};

}  // namespace

WPDFCIDWidths::WPDFCIDWidths(WPDFFileContext* document, uint32_t objectNumber, WPDFType0Font* font)
    : WPDFObject(document, objectNumber, 0, "WPDFCIDWidths"), font_(font) {}

bool WPDFCIDWidths::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  const std::set<uint32_t>& written = font_->WrittenGlyphs();
  // An empty array rather than none: the object is referred to anyway.
  if (written.empty()) return file->Write("[]\r\n");
  std::vector<uint16_t> glyphs;
  std::vector<uint16_t> widths;
  glyphs.reserve(written.size());
  widths.reserve(written.size());
  // The set yields its ids in ascending order without duplicates, which the search for consecutive
  // glyphs relies on.
  for (const uint32_t glyph : written) {
    glyphs.push_back(static_cast<uint16_t>(glyph));
    widths.push_back(
        static_cast<uint16_t>(font_->GetGlyphWidth(CGlbChar::Glyph(static_cast<uint16_t>(glyph)))));
  }
  // Needs i of at least 1. The sum is computed as int, so 65535 + 1 does not wrap round to 0.
  const auto follows = [&](size_t i) { return glyphs[i] == glyphs[i - 1] + 1; };

  bool ok = file->Write("[") & file->Write("\r\n");
  WidthNumbers out(file);
  bool groupOpen = false;
  const size_t count = glyphs.size();
  for (size_t i = 0; i < count;) {
    // Glyphs 3, 4, 5, 6, 10, 11 with widths 500, 500, 500, 600, 700, 700 give "3 5 500 6 [ 600 ]
    // 10 [ 700 700 ] ]" after the opening bracket: the last pair is too short for a range.
    const bool range = i + 2 < count && follows(i + 1) && follows(i + 2) &&
                       widths[i] == widths[i + 1] && widths[i + 1] == widths[i + 2];
    if (range) {
      if (groupOpen) out.Text("] ");
      groupOpen = false;
      size_t last = i + 2;
      while (last + 1 < count && follows(last + 1) && widths[last + 1] == widths[last]) ++last;
      out.Number(glyphs[i]);
      out.Number(glyphs[last]);
      out.Number(widths[last]);
      i = last + 1;
      continue;
    }
    // A range closes the group before it, so the glyph after a range opens a new group even when
    // its id follows on.
    if (!(groupOpen && i > 0 && follows(i))) {
      if (groupOpen) out.Text("] ");
      out.Number(glyphs[i]);
      out.Text("[ ");
      groupOpen = true;
    }
    out.Number(widths[i]);
    ++i;
  }
  if (groupOpen) out.Text("] ");
  out.Text("]");
  out.Text("\r\n");
  return ok & out.Result();
}

}  // namespace pympdf
