#pragma once
// Every raster the export writes: a stream whose dictionary carries the
// image entries and whose data are the image's samples, encoded once,
// row by row, while the host's raster is read (bottom row of the raster
// first, so that the PDF image runs from the top). The samples go raw
// into the stream's own LZW or Flate stage, or through the host's JPEG or
// JPEG 2000 compressor, which pull rows and push encoded bytes; the
// encoding comes from the settings when the image is made and falls back
// where the samples cannot take it (palette indices, more than four
// plates, CMYK under JPEG 2000). An image with an alpha raster gets a mask
// image of its own, a gray soft mask where transparency exists and a
// one-bit stencil mask otherwise; a mask that cannot be made is dropped
// whole, never referenced. Progress is reported about fifty times an
// image, and a cancel stops the rows.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "graphics/WPDFContentContext.h"
#include "pdf/object/WPDFStream.h"
#include "pympdf/HostImage.h"

namespace pympdf {

class WPDFColorSpace;
class WPDFImage;

class WPDFBaseImage : public WPDFStream {
 public:
  // How the samples are stored; at most one applies.
  enum class Encoding : uint8_t { kRaw, kLZW, kDCT, kFlate, kJPX };
  // The colour models of the samples without a colour-space object.
  static constexpr uint32_t kKindGray = 0;
  static constexpr uint32_t kKindCMYK = 1;
  static constexpr uint32_t kKindRGB = 2;
  static constexpr uint32_t kKindDeviceN = 4;
  // ObjectColors, as the image keeps it.
  static constexpr int32_t kModeRGB = 0;
  static constexpr int32_t kModeCMYK = 1;
  static constexpr int32_t kModeGray = 2;
  static constexpr int32_t kModeNative = 3;

  // The encoding from CompressBitmaps (1 LZW, 2 JPEG, 3 Flate, 4 JPEG
  // 2000, else raw) and ASCII85 for Portability 0.
  WPDFBaseImage(WPDFContentContext* document, uint32_t objectNumber, std::string_view classLabel);
  ~WPDFBaseImage() override;

  // The filters, then /Width, /Height, /BitsPerComponent and the colour
  // space with the mask's reference, or a mask's own entries.
  bool WriteBody(WPDFFile* file) override;

  // Before the data is prepared, or, during SetImage, before the first
  // sample.
  bool SetEncoding(Encoding encoding);
  Encoding GetEncoding() const { return encoding_; }

  // Fills the image from the host image: kind 0 to 2 a one-bit image, 3 to
  // 6 a colour or gray image; false for any other kind, a missing or
  // unsound raster, an empty size, a failed row or a cancel. Once only,
  // after the data is prepared.
  bool SetImage(const UDIIMG* image, int32_t kind);
  bool SetMonochromeImage(const UDIIMG* image);
  bool SetColorImage(const UDIIMG* image);

  // The geometry and colour fields from a raster of the image and the
  // colour mode.
  void AnalyzeImageType(const RIMAGE& raster);
  // One converted row (0 the top) into buffer, which holds components ×
  // width bytes; on failure its first width bytes are zero.
  bool FetchScanline(uint8_t* buffer, int32_t row);
  // The lens's tone change of images drawn into a lens's soft mask.
  bool AdjustTones(uint8_t* bytes, size_t count) const;

  // The JPEG quality of the settings' image quality q (2 to 255; smaller
  // is better): 101 - q × 100 / 255, else 0 (the compressor's default).
  static uint32_t JpegQuality(int32_t imageQuality);
  // The JPEG 2000 quality: q limited to 1 to 100.
  static uint32_t Jpeg2000Quality(int32_t imageQuality);
  // Whether row y of height is followed by a progress report when
  // reports were made before.
  static bool ProgressDue(int32_t row, int32_t height, int32_t reports);

  // What the encoding falls back to for the samples.
  struct SampleTraits {
    bool deviceN = false;  // DeviceN planes under a colour-space object
    int32_t deviceNComponents = 0;
    bool paletted = false;  // raster of palette indices that is not a duotone
    int32_t components = 1;  // of the samples as written
    bool lzwAllowed = true;  // false in PDF/X and PDF/A, which take Flate
  };
  static Encoding FallBack(Encoding encoding, const SampleTraits& traits);

  // The image's colour space (Indexed, DeviceN), owned by its resource;
  // set before SetImage.
  void SetColorSpace(WPDFColorSpace* space) { colorSpace_ = space; }
  WPDFColorSpace* ColorSpace() const { return colorSpace_; }

  // The mask image made from the alpha raster, handed to whoever lists it;
  // the reference stays in this image's dictionary.
  WPDFImage* MaskImage() const { return maskImage_.get(); }
  std::unique_ptr<WPDFImage> TakeMaskImage();

  void SetImageMask(bool mask) { imageMask_ = mask; }
  bool IsImageMask() const { return imageMask_; }
  bool IsSoftMask() const { return softMask_; }
  uint32_t Width() const { return width_; }
  uint32_t Height() const { return height_; }
  uint32_t ColorKind() const { return colorKind_; }
  uint32_t BitsPerComponent() const { return bitsPerComponent_; }
  uint32_t Components() const { return components_; }
  // The procedure set a page needs for it: colour or gray samples.
  bool IsColorImage() const { return components_ > 1 && !imageMask_; }

  int32_t colorMode;

 protected:
  WPDFContentContext* Context() const { return context_; }

 private:
  struct Plane {
    const RIMAGE* source = nullptr;  // the host's
    std::unique_ptr<RIMAGE> work;  // one row
  };

  bool BuildMaskImage();
  bool EncodeSamples(const UDIIMG* image);
  bool EncodeRows();
  // The geometry and resolutions every compressor's block starts with.
  template <typename Parameters>
  Parameters CodecParameters() const;
  bool EncodeJPEG();
  bool EncodeJPEG2000();
  bool WriteMaskRows(const RIMAGE& alpha, bool invert);
  // Reports progress after row y when it is due; true when the host cancelled.
  bool ProgressAfter(int32_t row);
  void ReleaseSource();
  bool ApplyFallBack(const UDIIMG* image);

  static bool JpegReadRow(void* context, uint8_t* buffer, uint32_t row);
  static bool JpegWrite(void* context, const uint8_t* data, uint32_t count);
  static int32_t Jp2Read(uint8_t* destination, uint32_t component, uint32_t row, uint32_t first,
                         uint32_t count, void* context);
  static int32_t Jp2Write(const uint8_t* data, uint32_t unused, uint32_t count, void* context);

  WPDFContentContext* context_;
  Encoding encoding_ = Encoding::kRaw;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  uint32_t colorKind_ = kKindGray;
  bool imageMask_ = false;
  bool softMask_ = false;
  uint32_t bitsPerComponent_ = 8;
  uint32_t components_ = 1;
  bool colorRaster_ = false;
  bool cmykRaster_ = false;
  uint32_t hres_ = 0;
  uint32_t vres_ = 0;
  const UDIIMG* sourceImage_ = nullptr;
  const RIMAGE* alpha_ = nullptr;
  std::vector<uint8_t> lineBuffer_;
  std::vector<Plane> planes_;
  std::unique_ptr<WPDFImage> maskImage_;
  // The mask, kept once it is handed on: its owner lists it beside this
  // image and outlives the writing of it. Referred to by the object, not
  // its number, since a linearized file renumbers both before writing.
  const WPDFImage* mask_ = nullptr;
  bool maskSoft_ = false;
  WPDFColorSpace* colorSpace_ = nullptr;
  int32_t progressReports_ = 0;
  bool cancelled_ = false;
  // The JPEG 2000 compressor asks for each component of a row in turn.
  std::vector<uint8_t> jp2Row_;
  int64_t jp2RowIndex_ = -1;
  bool jp2RowOk_ = false;
};

}  // namespace pympdf
