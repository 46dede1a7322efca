/*
 * Gathers what is known of a proxy image and writes it as an OPI dictionary nested under its
 * version number. Place and SetRaster supply the sizes in host units and in pixels, and WriteBody
 * divides one by the other to express the crop in pixels. ReadTIFFTags opens the file at path, so
 * path must be set before it is called. WriteBody writes the entries common to both versions and
 * leaves the rest to WriteVersionEntries, which adds them to the same open dictionary.
 */
#include "graphics/image/WPDFOPIDict.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "graphics/image/FrameMatrix.h"
#include "graphics/image/TiffTags.h"
#include "host/files/FileMappedToMemory.h"
#include "host/port/ZuvMath.h"
#include "host/port/ZuvMatrix.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/PrintfFormat.h"
#include "pdf/syntax/WPDFString.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

namespace {

// One crop quotient: a distance in host units as pixels. An axis whose
// image or pixel size is 0 has no scale; its quotients are 0.
double PixelsOf(int32_t distance, int32_t imageSize, uint32_t pixelSize) {
  // An image 1000 host units wide with 500 pixels has a scale of 2, so a distance of 300 becomes
  // 150 pixels. Signs are dropped: a distance of -300 also gives 150.
  if (imageSize == 0 || pixelSize == 0) return 0.0;
  const double scale = std::fabs(static_cast<double>(imageSize)) / pixelSize;
  return std::fabs(static_cast<double>(distance)) / scale;
}

// Host coordinates are 32-bit; differences of them are not.
int32_t Clamped(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

WPDFOPIDict::WPDFOPIDict(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation)
    : WPDFObject(document, objectNumber, generation, "WPDFOPIDict"),
      version(document->Settings().GetOPIVersion() == 1 ? 2.0 : 1.3) {}

void WPDFOPIDict::Place(const tagRECT& placement, const tagRECT& frame, const MATRIX& matrix,
                        const tagRECT& origin) {
  // With a placement from 100 to 500 and a frame from 150 to 350, fromLeft is 50, the crop runs
  // from 50 to 200 + 50 = 250, and the image width is 401. The vertical axis works the same way
  // from the bottom. Differences are taken in 64 bits and clamped only when stored.
  const int64_t fromLeft = int64_t{frame.left} - placement.left;
  const int64_t fromBottom = int64_t{frame.bottom} - placement.bottom;
  cropRect.left = Clamped(fromLeft);
  cropRect.bottom = Clamped(fromBottom);
  cropRect.right = Clamped(std::llabs(int64_t{frame.right} - frame.left) + fromLeft);
  cropRect.top = Clamped(std::llabs(int64_t{frame.top} - frame.bottom) + fromBottom);
  // The added 1 keeps the size above 0 even when both edges coincide, so PixelsOf can divide by it
  // once Place has run.
  imageWidth = Clamped(std::llabs(int64_t{placement.right} - placement.left) + 1);
  imageHeight = Clamped(std::llabs(int64_t{placement.bottom} - placement.top) + 1);
  // The crop is measured from the placement's corner: back to where the
  // placement lies before the matrix takes it onto the page.
  const MATRIX fromPlacement{{1, 0, static_cast<double>(placement.left), 0, 1,
                              static_cast<double>(placement.bottom)}};
  position = ZuvMath::Multiply(fromPlacement, FrameMatrix(matrix, frame, origin));
}

void WPDFOPIDict::SetRaster(uint32_t width, uint32_t height, uint32_t bitsPerPixel) {
  pixelWidth = width;
  pixelHeight = height;
  switch (bitsPerPixel) {
    case 1: case 4: case 8:
      bitsPerSample = static_cast<int32_t>(bitsPerPixel);
      samplesPerPixel = 1;
      break;
    case 32:
      bitsPerSample = 8;
      samplesPerPixel = 4;
      break;
    // Every other depth, 24 among them, is described as three samples of 8 bits.
    default:
      bitsPerSample = 8;
      samplesPerPixel = 3;
  }
}

std::u16string WPDFOPIDict::SpecificationPath(std::u16string_view path) {
  std::u16string out;
  bool inRun = false;
  for (char16_t c : path) {
    // Only the first backslash of a run writes anything, and it writes two: one backslash between
    // a and b becomes two, and so do three. A path already in this form comes out unchanged.
    if (c == u'\\') {
      if (!inRun) out += u"\\\\";
      inRun = true;
    } else {
      out += c;
      inRun = false;
    }
  }
  return out;
}

bool WPDFOPIDict::ReadTIFFTags() {
  FileMappedToMemory mapping;
  // A file that cannot be read leaves the tags out.
  if (!mapping.OpenForRead(path)) return true;
  TiffTags tags = TiffTags::Read(mapping.Bytes());
  imageId = std::move(tags.imageId);
  tagNumbers = std::move(tags.numbers);
  tagTexts = std::move(tags.texts);
  return true;
}

bool WPDFOPIDict::WriteString(WPDFFile* file, std::u16string_view text) {
  // The string is part of this dictionary, so it takes the dictionary's object number and
  // generation: PDF encryption may derive a string's key from the object that holds it.
  WPDFString value(Document(), ObjectNumber(), Generation());
  value.SetUnicode(text);
  return value.Write(file);
}

bool WPDFOPIDict::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  // The order is left, bottom, right, top, as both crop entries list it; horizontal values are
  // scaled by the width and vertical ones by the height.
  const double crop[4] = {PixelsOf(cropRect.left, imageWidth, pixelWidth),
                          PixelsOf(cropRect.bottom, imageHeight, pixelHeight),
                          PixelsOf(cropRect.right, imageWidth, pixelWidth),
                          PixelsOf(cropRect.top, imageHeight, pixelHeight)};
  WPDFDictionaryWriter outer(file);
  outer.Open().Dictionary(FormatText("/%.1f", version), [&](WPDFFile* f) {
    WPDFDictionaryWriter inner(f);
    inner.Open().Entry("/Type", "/OPI").Entry("/Version", FormatText("%.1f", version));
    if (!path.empty())
      inner.Entry("/F", [&](WPDFFile* g) { return WriteString(g, SpecificationPath(path)); });
    // A number without a text, or a text without a number, is left out, and with no pairs there is
    // no /Tags entry at all.
    const size_t pairs = std::min(tagNumbers.size(), tagTexts.size());
    if (pairs > 0) {
      inner.Entry("/Tags", [&](WPDFFile* g) {
        bool ok = g->Write("[");
        for (size_t i = 0; i < pairs; ++i) {
          ok &= g->Printf("%i ", tagNumbers[i]) & WriteString(g, tagTexts[i]);
          if (i + 1 < pairs) ok &= g->Write("\r\n");
        }
        return ok & g->Write("]");
      });
    }
    // Quotients lie between 0 and 2^32 × 2^31: whole numbers of 64 bits.
    inner.Entry("/CropRect", FormatText("[%d %d %d %d]", static_cast<int64_t>(crop[0]),
                                        static_cast<int64_t>(crop[1]),
                                        static_cast<int64_t>(crop[2]),
                                        static_cast<int64_t>(crop[3])));
    // The version's entries must go in before Close ends the dictionary, and an earlier failure is
    // kept in ok while they are written.
    bool ok = inner.Result();
    ok &= WPDFFile::IsSound(f) && WriteVersionEntries(f, crop);
    return ok & inner.Close();
  });
  return outer.Close();
}

bool WPDFOPIDict::WriteVersionEntries(WPDFFile* file, const double (&crop)[4]) {
  // This writer is not opened here: its entries continue the dictionary that WriteBody has begun
  // and will close.
  WPDFDictionaryWriter dictionary(file);
  if (version == 1.3) {
    // The same crop with its fractions: a left edge of 12.75 pixels is 12.75 here and 12 in
    // /CropRect, where the cast cuts it off.
    dictionary.Entry("/CropFixed",
                     FormatText("[%.2f %.2f %.2f %.2f]", crop[0], crop[1], crop[2], crop[3]));
    dictionary.Entry("/ImageType", FormatText("[%d %d]", samplesPerPixel, bitsPerSample));
    if (!imageId.empty())
      dictionary.Entry("/ID", [&](WPDFFile* f) { return WriteString(f, imageId); });
    dictionary.Entry("/Position", [&](WPDFFile* f) {
      // The corners go round from lower left by upper left and upper right to lower right. All
      // four are transformed, since a rotated or skewed crop is not given by two of them.
      const tagPOINT corners[4] = {{cropRect.left, cropRect.bottom},
                                   {cropRect.left, cropRect.top},
                                   {cropRect.right, cropRect.top},
                                   {cropRect.right, cropRect.bottom}};
      bool ok = f->Write("[");
      for (const tagPOINT& corner : corners) {
        const tagPOINT p = ZuvMath::TransformPoint(position, corner);
        ok &= f->Printf("%.4f %.4f ", ZuvMath::ToPoints(p.x), ZuvMath::ToPoints(p.y));
      }
      return ok & f->Write("]");
    });
    dictionary.Entry("/Size", FormatText("[%d %d]", pixelWidth, pixelHeight));
  } else if (version == 2.0) {
    if (!imageId.empty())
      dictionary.Entry("/MainImage", [&](WPDFFile* f) { return WriteString(f, imageId); });
  }
  return dictionary.Result();
}

}  // namespace pympdf
