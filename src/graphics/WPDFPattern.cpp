/*
 * Turns a host fill into a tiling pattern that can be written as one PDF object. SetUpTile or
 * BuildBitmapCell fixes the steps and the matrix and then puts the cell's content into the
 * pattern's own stream. WriteBody later writes those stored values into the dictionary, so one of
 * the two has to succeed before the object is written. The cell is measured from its own corner at
 * 0 0; where it lies in the shape is left to the matrix.
 */
#include "graphics/WPDFPattern.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

#include "host/port/HostGraphics.h"
#include "host/port/ZuvMath.h"
#include "host/port/ZuvMatrix.h"
#include "pdf/document/WPDFResources.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

namespace {

using ZuvMath::ToPoints;

constexpr double kTolerance = 2.220446049250313e-16;

// Doubles near 100 lie about 1.4e-14 apart, so a comparison with 100 holds for exactly 100 alone,
// while one with 0 also accepts a tiny rounding residue.
bool Equals(double a, double b) { return std::fabs(a - b) <= kTolerance; }

// The object's matrix with its translations in points, moved by the
// stream's box when the fill is laid out relative to it.
MATRIX BaseMatrix(const MATRIX* matrix, const tagRECT& frame, bool patternRelative) {
  MATRIX b = matrix != nullptr ? *matrix : MATRIX{};
  // The frame is in host units like the matrix's translations, so it is added before the
  // conversion to points. The other four elements are ratios and need no conversion.
  if (patternRelative) {
    b.m[2] += frame.left;
    b.m[5] += frame.bottom;
  }
  b.m[2] = ToPoints(b.m[2]);
  b.m[5] = ToPoints(b.m[5]);
  return b;
}

// A higher percentage is darker: 0 gives 255, and 50 gives 255 - 127 = 128, the product being cut
// to a whole number. Clamping first keeps the result within a byte.
CLR_COLORSPEC LensGray(double percent) {
  return CLR_COLORSPEC::MakeGRAY(
      static_cast<uint8_t>(255 - static_cast<int>(std::clamp(percent, 0.0, 100.0) * 2.55)));
}

}  // namespace

WPDFPattern::WPDFPattern(WPDFContentContext* document, uint32_t objectNumber, uint32_t generation,
                         const tagRECT& cell)
    : WPDFMarkingContext(document, objectNumber, generation, nullptr, cell, "WPDFPattern") {}

// The strict comparisons keep the cell's width and height above zero, since SetUpTile divides by
// both. A tile size of zero would flatten the matrix to nothing.
bool WPDFPattern::HasCell(const RUV_TILE* tile) {
  return tile != nullptr && int64_t{tile->cell.right} > tile->cell.left &&
         int64_t{tile->cell.top} > tile->cell.bottom && tile->width != 0 && tile->height != 0;
}

bool WPDFPattern::HasCell(const RUV_PATTERNFILL* bitmap) {
  return bitmap != nullptr && bitmap->cellWidth > 0 && bitmap->cellHeight > 0;
}

bool WPDFPattern::PrepareData() {
  if (!WPDFMarkingContext::PrepareData()) return false;
  if (Resources() != nullptr) Resources()->AddProcSet(u"/PDF");
  return true;
}

bool WPDFPattern::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFStream::WriteBody(file);
  const tagRECT& box = Box();
  // The box is moved to the origin: a cell from 100 to 300 is written as 0 to the points of 200.
  // Subtracting as doubles keeps extreme coordinates from overflowing.
  const double bbox[4] = {0, 0, ToPoints(static_cast<double>(box.right) - box.left),
                          ToPoints(static_cast<double>(box.top) - box.bottom)};
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/Type", "/Pattern")
      .Dictionary("/Resources",
                  [this](WPDFFile* f) {
                    // The format requires a resource dictionary in a tiling pattern, so a pattern
                    // without a collection writes an empty one.
                    return Resources() != nullptr ? Resources()->WriteDictionary(f)
                                                  : f->Write("<<\r\n>>\r\n");
                  })
      .Integer("/PatternType", 1)
      .Integer("/PaintType", 1)
      .Integer("/TilingType", 1)
      .Rectangle("/BBox", bbox)
      .Entry("/XStep", FormatText("%.4f", ToPoints(xStep_)))
      .Entry("/YStep", FormatText("%.4f", ToPoints(yStep_)));
  // Identity is the default for a missing /Matrix, so it can be left out.
  if (!ZuvMath::IsIdentity(matrix_)) dictionary.Matrix("/Matrix", matrix_);
  return dictionary.Result();
}

bool WPDFPattern::EndObject(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  // The stream object has to be closed before the resources' objects start, because indirect
  // objects cannot nest. While the document is linearizing, they are not written here.
  bool ok = WPDFMarkingContext::EndObject(file);
  if (!Document()->IsLinearizing() && Resources() != nullptr && WPDFFile::IsSound(file))
    ok &= Resources()->WriteObjects(file);
  return ok;
}

bool WPDFPattern::SetUpTile(const RUV_TILE* tile, const MATRIX* matrix, const tagRECT& bounds,
                            const tagRECT& frame, bool patternRelative) {
  if (!HasCell(tile)) return false;
  const double cellWidth = static_cast<double>(tile->cell.right) - tile->cell.left;
  const double cellHeight = static_cast<double>(tile->cell.top) - tile->cell.bottom;
  xStep_ = cellWidth;
  yStep_ = cellHeight;
  // Scales the cell to the size the tile is drawn at: a cell 400 wide with a tile width of 200
  // gives 0.5. The steps stay in cell units, because the matrix scales them too.
  const MATRIX stretch{{tile->width / cellWidth, 0, 0, 0, tile->height / cellHeight, 0}};
  MATRIX m = ZuvMath::Multiply(stretch, BaseMatrix(matrix, frame, patternRelative));
  // Whole points, so that the tiles of neighbouring shapes line up.
  m.m[2] += std::trunc(ToPoints(static_cast<double>(bounds.left) - frame.left));
  // The fraction is dropped towards zero, 10.7 to 10 and -10.7 to -10. BuildBitmapCell keeps it.
  m.m[5] += std::trunc(ToPoints(static_cast<double>(bounds.bottom) - frame.bottom));
  // An infinity or NaN has no form as a PDF number. On this return the steps are already changed,
  // but matrix_ is not.
  if (!ZuvMath::IsFinite(m)) return false;
  matrix_ = m;
  return Document()->DrawPatternTile(*this, *tile);
}

bool WPDFPattern::BuildBitmapCell(const RUV_PATTERNFILL* bitmap, const MATRIX* matrix,
                                  const tagRECT& bounds, const tagRECT& frame,
                                  bool patternRelative) {
  if (!HasCell(bitmap)) return false;
  const double w = bitmap->cellWidth, h = bitmap->cellHeight;
  xStep_ = w;
  yStep_ = h;
  MATRIX m = BaseMatrix(matrix, frame, patternRelative);
  m.m[2] += ToPoints(static_cast<double>(bounds.left) - frame.left);
  m.m[5] += ToPoints(static_cast<double>(bounds.bottom) - frame.bottom);
  if (!ZuvMath::IsFinite(m)) return false;
  matrix_ = m;

  auto* handle = bitmap->bitmap;
  const auto* header = static_cast<const HostBitmapHeader*>(MEMMANLock(handle));
  // Without a lock there is nothing to release. From here on every path has to reach MEMMANUnlock,
  // so failures are gathered in ok instead of returning early.
  if (header == nullptr) return false;
  // Rows are padded to whole bytes: 10 pixels take (10 + 7) / 8 = 2 bytes. The 64-bit arithmetic
  // keeps large dimensions from overflowing before the size is checked against the data.
  const int64_t rowBytes = (int64_t{header->width} + 7) / 8;
  const int64_t size = rowBytes * header->height;
  const bool whole = header->width > 0 && header->height > 0 && header->data != nullptr &&
                     size <= int64_t{header->dataSize};
  bool ok = whole;
  if (whole) {
    // The cell is painted in a unit square: the background, then the
    // bitmap's foreground bits.
    ok &= ConcatMatrix(MATRIX{{ToPoints(w), 0, 0, 0, ToPoints(h), 0}});
    CLR_COLORSPEC foreground = bitmap->colors[0], background = bitmap->colors[1];
    // A bitmap drawn as a lens's mask takes the lens's greys.
    const WPDFLensState& lens = Document()->LensState();
    // The bitmap's own colours stay when the second value is 100. With 100 and 0 they only change
    // places; any other pair replaces both with greys, so 0 and 50 give a background of 255 and a
    // foreground of 128. The swap works on copies and leaves the caller's fill unchanged.
    if (patternRelative && !Equals(lens.second, 100)) {
      if (Equals(lens.second, 0) && Equals(lens.first, 100)) {
        std::swap(foreground, background);
      } else {
        background = LensGray(lens.first);
        foreground = LensGray(lens.second);
      }
    }
    ok &= SetColor(&background, true);
    ok &= Operators().Rectangle(0, 0, 1, 1);
    ok &= Operators().Paint(PathPaint::kFill, FillRule::kNonZero);
    // The mask paints with the current fill colour, so the foreground is set only after the
    // background square has been filled. Where the mask does not paint, that square shows through.
    ok &= SetColor(&foreground, true);
    ok &= Operators().InlineImageMask(header->width, header->height,
                                      std::span(header->data, static_cast<size_t>(size)));
  }
  MEMMANUnlock(handle);
  return ok;
}

}  // namespace pympdf
