#pragma once
// The OPI reference of a proxy image: the dictionary an image XObject
// names in its /OPI entry, telling an OPI server which high-resolution
// file to put in its place and how (the file's path, the crop in its
// pixels, its sample layout, where the cropped image lies on the page,
// its identifier and ASCII tags when it is a TIFF file). Version 1.3 or
// 2.0 as the OPIVersion setting chooses; the dictionary's single key is
// the version. Its texts are UTF-16 strings, encrypted with its own key.
// The creator fills the fields; the image that owns it writes it right
// after itself. A dictionary whose sizes were never set (no raster, no
// placement) writes a crop of zeros rather than 0 / 0.

#include <cstdint>
#include <string>
#include <vector>

#include "pdf/object/WPDFObject.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

class WPDFOPIDict : public WPDFObject {
 public:
  WPDFOPIDict(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation);

  // Slot 1: the whole dictionary, begun and ended as a plain object.
  bool WriteBody(WPDFFile* file) override;

  // The image identifier and the ASCII tags of the file at path; a file
  // that cannot be read or is not TIFF leaves them empty. Always true.
  bool ReadTIFFTags();

  // What the placement of the proxy tells: the crop from the frame, both
  // measured from the placement rectangle's lower left corner, the image's
  // size, and the position of the crop on the page (the matrix applied
  // about the frame's lower left corner, relative to the content stream's
  // origin), all in host units.
  void Place(const tagRECT& placement, const tagRECT& frame, const MATRIX& matrix,
             const tagRECT& origin);
  // The proxy's raster: its size in pixels and its bits per pixel (planes
  // times bits per plane), which give the sample layout.
  void SetRaster(uint32_t width, uint32_t height, uint32_t bitsPerPixel);

  // The path as a file specification's text: every run of backslashes
  // becomes exactly two backslash characters.
  static std::u16string SpecificationPath(std::u16string_view path);

  double version;  // 1.3, or 2.0 for OPIVersion 1
  std::u16string path;
  // Host units.
  int32_t imageWidth = 0;
  int32_t imageHeight = 0;
  uint32_t pixelWidth = 0;
  uint32_t pixelHeight = 0;
  // Host units from the placement rectangle's lower left corner: left and
  // right from its left side, top and bottom from its bottom side.
  tagRECT cropRect{};
  std::vector<uint32_t> tagNumbers;
  std::vector<std::u16string> tagTexts;
  int32_t bitsPerSample = 1;
  int32_t samplesPerPixel = 1;
  // Crop-rectangle points to coordinates of the content stream, host units.
  MATRIX position;
  std::u16string imageId;

 private:
  bool WriteString(WPDFFile* file, std::u16string_view text);
  bool WriteVersionEntries(WPDFFile* file, const double (&crop)[4]);
};

}  // namespace pympdf
