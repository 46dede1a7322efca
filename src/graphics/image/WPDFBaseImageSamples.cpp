// The samples of an image: the geometry and colour model from the host
// raster, the rows read bottom row first and converted into the image's
// model, and the encoders they go through. The mask image's rows come from
// the alpha raster in the same pass.

#include <algorithm>
#include <cstring>
#include <new>

#include "graphics/color/ExportColorContext.h"
#include "graphics/color/WPDFColorSpace.h"
#include "graphics/image/WPDFBaseImage.h"
#include "graphics/image/WPDFImage.h"
#include "host/compression/Jp2Compressor.h"
#include "host/compression/JpegCompressor.h"
#include "host/raster/HostImageRasters.h"
#include "host/raster/ImageLines.h"
#include "host/raster/Raster.h"
#include "host/raster/SimpleColorConverter.h"
#include "pympdf/IPDFSettings.h"
#include "settings/PDFVersion.h"

namespace pympdf {

namespace {

using ColorSystem::SimpleColorConverter;

// The raster type a raster's rows are read in when the image has no
// colour space of its own: one the line conversion takes, the palette's
// model for indices, gray for one bit, RGB for Lab.
int32_t ReadTypeOf(const RIMAGE& raster) {
  // The result has to be a type whose rows FetchScanline can name to the colour converter, which
  // is why one-bit rasters are widened to gray and palettes are resolved to their model.
  switch (raster.type) {
    case RasterType::kRGB:
    case RasterType::kCMYK:
      return raster.type;
    case RasterType::kGray:
    case RasterType::kGrayToo:
    case RasterType::kMonochrome:
      return RasterType::kGray;
    case RasterType::kPaletted:
      switch (raster.palette ? raster.palette->type : 0) {
        case RasterPalette::kGray:
          return RasterType::kGray;
        case RasterPalette::kCMYK:
          return RasterType::kCMYK;
        default:
          return RasterType::kRGB;
      }
    default:
      return RasterType::kRGB;
  }
}

// A one-row raster that the image's rows are read into: of the raster's
// own type under a colour space of the image (indices stay indices), else
// of its read type.
std::unique_ptr<RIMAGE> LineRasterFor(const RIMAGE& raster, bool ownType, int32_t width) {
  // Keeping the raster's own type matters for an Indexed space: reading through the palette's
  // model would replace the indices with colours.
  if (ownType) return CreateLineImage(raster, width);
  return RIPCreateImageEx(ReadTypeOf(raster), width, 1, raster.hres, raster.vres);
}

// Zero and negative resolutions both become 0, which also keeps a negative value from turning into
// a huge unsigned one.
uint32_t Resolution(int32_t value) { return value > 0 ? static_cast<uint32_t>(value) : 0; }

// A DeviceN image's planes: one 8-bit plane a plate, all of the raster's size.
bool DeviceNPlanesFit(const UDIIMG& image, const RIMAGE& raster, uint32_t plates) {
  // The base raster is itself the first plate, so the extra planes number one less than the
  // plates: four plates need three entries in deviceNPlanes.
  if (raster.type != RasterType::kGray || image.deviceNPlanes.size() + 1 != plates) return false;
  for (const std::shared_ptr<RIMAGE>& plane : image.deviceNPlanes)
    if (!plane || !RIPIsSound(*plane) || plane->type != RasterType::kGray ||
        plane->width != raster.width || plane->height != raster.height)
      return false;
  return true;
}

}  // namespace

uint32_t WPDFBaseImage::JpegQuality(int32_t imageQuality) {
  if (imageQuality < 2 || imageQuality > 255) return 0;
  // The scale is turned round in integer arithmetic: 128 gives 12800 / 255 = 50 and so 51, and 255
  // gives 1.
  return static_cast<uint32_t>(101 - imageQuality * 100 / 255);
}

uint32_t WPDFBaseImage::Jpeg2000Quality(int32_t imageQuality) {
  return static_cast<uint32_t>(std::clamp(imageQuality, 1, 100));
}

bool WPDFBaseImage::ProgressDue(int32_t row, int32_t height, int32_t reports) {
  // The threshold moves on with each report made. For 1000 rows it is 0 at first, so row 1 is due,
  // then 1000 / 50 = 20, so row 21 is next. Row 0 is not due. The product is taken in 64 bits so
  // that tall images do not overflow it.
  return row > static_cast<int64_t>(reports) * height / 50;
}

// The tests run from the strictest case down, and the first that applies decides. DeviceN with
// four plates stays JPEG, five plates go to Flate, and a four-component CMYK image passes the
// first two tests but leaves JPEG 2000 at the last.
WPDFBaseImage::Encoding WPDFBaseImage::FallBack(Encoding encoding, const SampleTraits& traits) {
  const bool jpeg = encoding == Encoding::kDCT || encoding == Encoding::kJPX;
  // JPEG takes at most four plates; JPEG 2000 takes no DeviceN at all.
  if (traits.deviceN &&
      ((encoding == Encoding::kDCT && traits.deviceNComponents >= 5) || encoding == Encoding::kJPX))
    return Encoding::kFlate;
  // Palette indices must come back exactly.
  if (jpeg && traits.paletted) return traits.lzwAllowed ? Encoding::kLZW : Encoding::kFlate;
  // The JPEG 2000 compressor takes gray and RGB samples.
  if (encoding == Encoding::kJPX && traits.components != 1 && traits.components != 3)
    return Encoding::kFlate;
  return encoding;
}

void WPDFBaseImage::AnalyzeImageType(const RIMAGE& raster) {
  colorRaster_ = cmykRaster_ = false;
  bitsPerComponent_ = 8;
  switch (raster.type) {
    case RasterType::kGray:
    case RasterType::kGrayToo:
      colorKind_ = kKindGray;
      components_ = 1;
      break;
    case RasterType::kMonochrome:
      colorKind_ = kKindGray;
      bitsPerComponent_ = 1;
      components_ = 1;
      break;
    default:
      // These CMYK values survive when the mode is native and the image has no colour space; the
      // RGB, CMYK and gray modes overwrite them below. cmykRaster_ stays set in either case, since
      // it describes the rows as read, not as written.
      if (raster.type == RasterType::kCMYK) {
        cmykRaster_ = true;
        colorKind_ = kKindCMYK;
        components_ = 4;
      }
      switch (colorMode) {
        case kModeRGB:
          colorKind_ = kKindRGB, components_ = 3;
          break;
        case kModeCMYK:
          colorKind_ = kKindCMYK, components_ = 4;
          break;
        case kModeGray:
          colorKind_ = kKindGray, components_ = 1;
          break;
        case kModeNative:
          // A colour space dictates both kind and component count, so a DeviceN space with five
          // plates makes components_ 5 whatever the raster's type.
          if (colorSpace_ != nullptr) {
            colorKind_ = static_cast<uint32_t>(colorSpace_->GetColorKind());
            components_ = static_cast<uint32_t>(colorSpace_->GetComponentCount());
          } else if (!cmykRaster_) {
            colorKind_ = kKindRGB, components_ = 3;
          }
          break;
        default:
          break;
      }
      // This tells FetchScanline which model it converts from. A palette raster under an Indexed
      // space has one component and is not RGB or CMYK, so it counts as gray here and its indices
      // travel as single bytes.
      colorRaster_ = raster.type == RasterType::kRGB || cmykRaster_ || components_ > 1;
  }
  hres_ = Resolution(raster.hres);
  vres_ = Resolution(raster.vres);
}

bool WPDFBaseImage::SetImage(const UDIIMG* image, int32_t kind) {
  // An image with its own space must not be converted by the settings' colour mode. Native mode
  // makes AnalyzeImageType take the kind and component count from the space.
  if (colorSpace_ != nullptr) {
    colorMode = kModeNative;
    colorKind_ = static_cast<uint32_t>(colorSpace_->GetColorKind());
  }
  if (kind < 0 || kind > 6) return false;
  return kind < 3 ? SetMonochromeImage(image) : SetColorImage(image);
}

bool WPDFBaseImage::SetMonochromeImage(const UDIIMG* image) {
  // One-bit samples are never JPEG-encoded.
  if ((encoding_ == Encoding::kDCT || encoding_ == Encoding::kJPX) && !SetEncoding(Encoding::kRaw))
    return false;
  const RIMAGE* raster = UDIIMGGetBaseImage(image);
  if (raster == nullptr || raster->BitsPerPixel() != 1) return false;
  width_ = static_cast<uint32_t>(raster->width);
  height_ = static_cast<uint32_t>(raster->height);
  // One row is enough, because each row is read into it and written out before the next is
  // fetched.
  std::unique_ptr<RIMAGE> work = UDIIMGCreateCompatibleRIMAGE_ex(image, raster->width, 1);
  if (!work) return false;
  AnalyzeImageType(*work);
  const ColorSystem::ColorContext& context = GetColorContext(*context_);
  const auto rowBytes = static_cast<uint32_t>(work->RowBytes());
  bool ok = true;
  // The row index is turned round while reading: with 100 rows, y = 0 reads raster row 99 and y =
  // 99 reads row 0.
  for (int32_t y = 0; ok && y < raster->height; ++y) {
    if (cancelled_) return false;
    ok = UDIIMGGetRect(image, *work, 0, 0, raster->width, 1, *raster, 0, raster->height - 1 - y,
                       context) &&
         Write(RIPGetImageDataPtr(*work, 0), rowBytes);
    ProgressAfter(y);
  }
  // A cancel raised by the report after the last row has no further turn of the loop to catch it,
  // so it is tested again here.
  return ok && !cancelled_;
}

bool WPDFBaseImage::SetColorImage(const UDIIMG* image) {
  const RIMAGE* alpha = nullptr;
  const RIMAGE* raster = UDIIMGGetBaseImageWithMask(image, &alpha);
  // An image without pixels is nothing to place.
  if (raster == nullptr) return false;
  alpha_ = alpha;
  width_ = static_cast<uint32_t>(raster->width);
  height_ = static_cast<uint32_t>(raster->height);
  // A one-pixel raster made by the same rule as the later row buffers shows the type the rows will
  // arrive in. Analysing the host raster instead would, for example, report one bit for a
  // monochrome image that is read as gray.
  const std::unique_ptr<RIMAGE> pixel = LineRasterFor(*raster, colorSpace_ != nullptr, 1);
  if (!pixel) return false;
  AnalyzeImageType(*pixel);
  // Only gray, CMYK, RGB and Indexed samples come from ordinary rasters;
  // DeviceN samples from one plane a plate.
  const bool deviceN = colorKind_ == kKindDeviceN && image->deviceN;
  // Kinds above RGB are refused unless the host image carries plates to go with the DeviceN space;
  // the planes are then checked before any of them is read.
  if (colorKind_ > kKindRGB && !deviceN) return false;
  if (deviceN && !DeviceNPlanesFit(*image, *raster, components_)) return false;
  SampleTraits traits;
  traits.deviceN = deviceN;
  traits.deviceNComponents = static_cast<int32_t>(components_);
  // Indices, of a palette or of a duotone's table, must come back exactly.
  traits.paletted = raster->type == RasterType::kPaletted ||
                    (colorSpace_ != nullptr && colorSpace_->GetColorKind() == 0);
  traits.components = static_cast<int32_t>(components_);
  traits.lzwAllowed = !IsPDFXOrPDFA(PDFVersionOf(context_->Settings()));
  // The fallback has to be settled before EncodeSamples writes the first byte, since the filter
  // entries describe the whole stream.
  if (!SetEncoding(FallBack(encoding_, traits))) return false;
  return EncodeSamples(image);
}

bool WPDFBaseImage::EncodeSamples(const UDIIMG* image) {
  // The mask is built before the image's own rows and has its result ignored on purpose, but a
  // cancel during it ends the image too.
  if (alpha_ != nullptr) {
    // A mask that cannot be made leaves the image without one.
    BuildMaskImage();
    if (cancelled_) return false;
  }
  if (width_ == 0 || height_ == 0) return false;
  sourceImage_ = image;
  const RIMAGE* raster = UDIIMGGetBaseImage(image);
  planes_.clear();
  planes_.emplace_back();
  // Plane 0 is the base raster; for DeviceN the other plates follow in host order, and that order
  // becomes the order of the samples within a pixel.
  planes_[0].source = raster;
  if (raster != nullptr)
    planes_[0].work = LineRasterFor(*raster, colorSpace_ != nullptr, raster->width);
  bool ok = raster != nullptr && planes_[0].work;
  if (ok && colorKind_ == kKindDeviceN) {
    for (const std::shared_ptr<RIMAGE>& plane : image->deviceNPlanes) {
      // The reference is good until the next emplace_back, which may move the vector's elements,
      // so the plane is filled completely within this turn.
      Plane& added = planes_.emplace_back();
      added.source = plane.get();
      added.work = LineRasterFor(*plane, true, plane->width);
      ok &= added.work != nullptr;
    }
  }
  if (ok) {
    // From here ok means that the encoder succeeded. The buffer is sized for at least four bytes a
    // pixel: a gray image 100 wide gets 4 × 100 + 16 = 416 bytes, though just 100 of them are
    // written a row.
    ok = false;
    // Room for the widest row a conversion or the plates may leave.
    lineBuffer_.assign(size_t{std::max<uint32_t>(components_, 4)} * width_ + 16, 0);
    switch (encoding_) {
      case Encoding::kDCT:
        ok = EncodeJPEG();
        break;
      case Encoding::kJPX:
        ok = EncodeJPEG2000();
        break;
      default:
        ok = EncodeRows();
    }
  }
  // Runs after success and failure alike, so no pointer to the host's image or rasters is left in
  // the object once encoding ends.
  ReleaseSource();
  return ok;
}

bool WPDFBaseImage::EncodeRows() {
  const uint32_t rowBytes = components_ * width_;
  bool ok = true;
  for (uint32_t y = 0; y < height_ && !cancelled_; ++y) {
    const auto row = static_cast<int32_t>(y);
    // A failed row does not stop the loop. Its buffer is still written, so the stream keeps its
    // full number of rows, and the failure shows in the result.
    ok &= FetchScanline(lineBuffer_.data(), row);
    ok &= Write(lineBuffer_.data(), rowBytes);
    ProgressAfter(row);
  }
  return ok && !cancelled_;
}

template <typename Parameters>
Parameters WPDFBaseImage::CodecParameters() const {
  Parameters parameters;
  parameters.width = width_;
  parameters.height = height_;
  // The compressors take the bits of a whole pixel: three components of 8 bits give 24, CMYK gives
  // 32.
  parameters.bitsPerPixel = components_ * bitsPerComponent_;
  parameters.hres = hres_;
  parameters.vres = vres_;
  return parameters;
}

bool WPDFBaseImage::EncodeJPEG() {
  auto parameters = CodecParameters<PymCpr::JpegParameters>();
  parameters.quality = JpegQuality(context_->Settings().GetImageQuality());
  // The object itself goes along as the context pointer, and the static callbacks cast it back.
  // The cancel flag is tested besides the return value, so a cancelled image fails whatever the
  // compressor reports.
  return PymCpr::CPRCompressJPEG(&JpegReadRow, &JpegWrite, &parameters, this) != 0 && !cancelled_;
}

bool WPDFBaseImage::EncodeJPEG2000() {
  auto parameters = CodecParameters<PymCpr::Jp2Parameters>();
  parameters.quality = Jpeg2000Quality(context_->Settings().GetImageQuality());
  // No row has index -1, so the first request is sure to fetch its row rather than use stale
  // samples.
  jp2RowIndex_ = -1;
  const bool ok =
      PymCpr::CPRCompressJP2(&Jp2Read, &Jp2Write, &parameters, this) != 0 && !cancelled_;
  std::vector<uint8_t>().swap(jp2Row_);
  return ok;
}

void WPDFBaseImage::ReleaseSource() {
  // Swapping with an empty vector gives the memory back at once; clear() would keep the capacity
  // for the life of the image.
  std::vector<uint8_t>().swap(lineBuffer_);
  planes_.clear();
  sourceImage_ = nullptr;
}

bool WPDFBaseImage::ProgressAfter(int32_t row) {
  // Once cancelled, the host is not asked again, and the flag is not reset here, so each later
  // call returns true.
  if (!cancelled_ && ProgressDue(row, static_cast<int32_t>(height_), progressReports_)) {
    ++progressReports_;
    if (context_->ReportProgress()) cancelled_ = true;
  }
  return cancelled_;
}

bool WPDFBaseImage::FetchScanline(uint8_t* buffer, int32_t row) {
  if (buffer == nullptr) return false;
  bool ok = !planes_.empty() && row >= 0 && static_cast<uint32_t>(row) < height_;
  const ColorSystem::ColorContext& context = GetColorContext(*context_);
  // Every plane is read at the same raster row, counted from the bottom. After one plane fails,
  // the rest are skipped.
  for (Plane& plane : planes_) {
    ok = ok && plane.source != nullptr && plane.work &&
         UDIIMGGetRect(sourceImage_, *plane.work, 0, 0, static_cast<int32_t>(width_), 1,
                       *plane.source, 0, static_cast<int32_t>(height_) - 1 - row, context);
  }
  if (ok) {
    const uint8_t* data = RIPGetImageDataPtr(*planes_[0].work, 0);
    const auto width = static_cast<int32_t>(width_);
    if (colorKind_ == kKindDeviceN && colorSpace_ != nullptr) {
      // The plates side by side: each pixel's samples of every plane.
      const auto c = static_cast<size_t>(colorSpace_->GetComponentCount());
      size_t offset = 0;
      for (const Plane& plane : planes_) {
        const size_t bytes =
            static_cast<size_t>(std::max<int64_t>(plane.work->BitsPerPixel() / 8, 1));
        const uint8_t* samples = RIPGetImageDataPtr(*plane.work, 0);
        // Plates are interleaved: with c = 3, the second plane has offset 1, so its sample for x =
        // 2 goes to buffer[7]. The test on offset + bytes keeps a plane from writing past its
        // pixel's c bytes.
        for (size_t x = 0; x < width_ && offset + bytes <= c; ++x)
          std::memcpy(buffer + x * c + offset, samples + x * bytes, bytes);
        offset += bytes;
      }
    } else {
      const int32_t from =
          colorRaster_ ? (cmykRaster_ ? SimpleColorConverter::kCMYK : SimpleColorConverter::kRGB)
                       : SimpleColorConverter::kGray;
      // 0 stands for no target, so a kind that the switch does not know makes the row fail instead
      // of being converted to a wrong model.
      int32_t to = 0;
      switch (colorKind_) {
        case kKindGray:
          to = SimpleColorConverter::kGray;
          break;
        case kKindCMYK:
          to = SimpleColorConverter::kCMYK;
          break;
        case kKindRGB:
          to = SimpleColorConverter::kRGB;
          break;
        default:
          break;
      }
      ok = to != 0 && data != nullptr &&
           SimpleColorConverter(context).ConvertRasterLines(data, from, buffer, to, width, 1);
      // The converter keeps RGB as blue, green, red; PDF wants red first.
      if (ok && to == SimpleColorConverter::kRGB)
        for (size_t x = 0; x < width_; ++x) std::swap(buffer[3 * x], buffer[3 * x + 2]);
    }
  }
  // Tones change after the conversion, so they act on the samples as the PDF will hold them, over
  // all components of the row.
  if (ok && context_->LensState().active) AdjustTones(buffer, size_t{components_} * width_);
  if (!ok) std::memset(buffer, 0, width_);
  return ok;
}

bool WPDFBaseImage::AdjustTones(uint8_t* bytes, size_t count) const {
  const WPDFLensState& lens = context_->LensState();
  if (bytes == nullptr || !lens.active) return true;
  // Inversion takes precedence; the tone percentages are not looked at when both are set.
  if (lens.invert) {
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(255 - bytes[i]);
  } else if (lens.tone) {
    for (size_t i = 0; i < count; ++i) {
      const double b = bytes[i];
      // The sample and its complement are each reduced by a percentage and then added. With b =
      // 100, first = 20 and second = 50 this is 80 + 77.5 = 157.5, stored as 157. First 0 with
      // second 100 leaves b unchanged, and first 100 with second 0 inverts it. The clamp catches
      // percentages that push the sum out of a byte.
      const double toned = b - b * lens.first / 100 + (255 - b) - (255 - b) * lens.second / 100;
      bytes[i] = static_cast<uint8_t>(std::clamp(static_cast<int>(toned), 0, 255));
    }
  }
  return true;
}

bool WPDFBaseImage::BuildMaskImage() {
  if (alpha_ == nullptr) return false;
  const IPDFSettings& settings = context_->Settings();
  const RIMAGE& alpha = *alpha_;
  const int64_t bits = alpha.BitsPerPixel();
  const bool grayType = alpha.type == RasterType::kGray || alpha.type == RasterType::kGrayToo ||
                        alpha.type == RasterType::kMonochrome;
  // Checked before anything is made: a mask that fails is never attached.
  if (!grayType || (bits != 1 && bits != 8)) return false;
  // Without transparency (below PDF 1.4, and in PDF/A-1) a soft mask may
  // not be written: a gray alpha is dropped, a one-bit one stays a stencil.
  const bool transparency = AllowsTransparency(PDFVersionOf(settings));
  if (bits == 8 && !transparency) return false;

  const ColorSystem::ColorContext& context = GetColorContext(*context_);
  std::unique_ptr<RIMAGE> converted;
  // Where transparency exists, a one-bit alpha is widened to 8-bit gray so that it can be a soft
  // mask. If that conversion fails, the untouched one-bit alpha is used and the mask becomes a
  // stencil.
  if (bits == 1 && transparency) {
    converted =
        RIPCreateImageEx(RasterType::kGray, alpha.width, alpha.height, alpha.hres, alpha.vres);
    if (converted &&
        !RIPConvertImageToImage(*converted, 0, 0, alpha, 0, 0, alpha.width, alpha.height, context))
      converted.reset();
  }
  const RIMAGE& used = converted ? *converted : alpha;
  const bool soft = used.BitsPerPixel() == 8;

  auto mask = std::make_unique<WPDFImage>(context_, context_->NextObjectNumber());
  WPDFBaseImage& m = *mask;
  // The new mask starts with the encoding its own constructor took from the settings, which can
  // differ from this image's after a fallback. With JPEG set and a palette image fallen back to
  // LZW, the mask still says JPEG and is moved to Flate below.
  Encoding encoding = m.encoding_;
  if (encoding_ == Encoding::kDCT) {
    encoding = Encoding::kFlate;
  } else if (encoding_ == Encoding::kJPX) {
    encoding = soft ? Encoding::kJPX : Encoding::kFlate;
  } else if (encoding == Encoding::kDCT || encoding == Encoding::kJPX) {
    // The image fell back from a JPEG encoding: so does its mask.
    encoding = Encoding::kFlate;
  }
  // The order is fixed: the encoding has to be chosen before the stream's data is prepared, and
  // the data prepared before the first Write.
  if (!m.SetEncoding(encoding) || !m.PrepareData()) return false;
  m.imageMask_ = true;
  m.softMask_ = soft;
  m.width_ = static_cast<uint32_t>(used.width);
  m.height_ = static_cast<uint32_t>(used.height);
  std::unique_ptr<RIMAGE> work = CreateLineImage(used, used.width);
  if (!work) return false;
  // Sets the mask's depth to 1 or 8 bits and its kind to gray. The two mask flags are left as they
  // were set above.
  m.AnalyzeImageType(*work);

  bool ok = true;
  if (encoding == Encoding::kJPX) {
    // FetchScanline hands an image to the row reader, but a mask has none, so an empty one stands
    // in while the plane names the real raster. It lives in this block, and ReleaseSource drops
    // the pointer to it before the block ends.
    const UDIIMG host;
    m.sourceImage_ = &host;
    m.planes_.emplace_back();
    m.planes_[0].source = &used;
    m.planes_[0].work = std::move(work);
    ok = m.EncodeJPEG2000();
    m.ReleaseSource();
  } else {
    const auto rowBytes = static_cast<uint32_t>(work->RowBytes());
    for (int32_t y = 0; ok && y < used.height && !m.cancelled_; ++y) {
      // Rows are taken bottom first like the image's own, so mask and image stay aligned.
      ok = CopyImageLine(*work, 0, 0, used.width, used, 0, used.height - 1 - y, context);
      uint8_t* row = RIPGetImageDataPtr(*work, 0);
      // A stencil paints where its samples are 0; the alpha's set bits are
      // the opaque ones.
      if (ok && !soft)
        for (uint32_t i = 0; i < rowBytes; ++i) row[i] = static_cast<uint8_t>(~row[i]);
      ok = ok && m.Write(row, rowBytes);
      m.ProgressAfter(y);
    }
  }
  // The cancel is copied to the parent image, which has a flag of its own and would otherwise go
  // on to encode its rows.
  if (m.cancelled_) cancelled_ = true;
  // Returning here destroys the unfinished mask while mask_ is still null, so the dictionary will
  // not refer to it.
  if (!ok || m.cancelled_) return false;
  // The plain pointer is taken before the move and stays valid after it, since moving a unique_ptr
  // does not move the object.
  mask_ = mask.get();
  maskSoft_ = soft;
  maskImage_ = std::move(mask);
  return true;
}

bool WPDFBaseImage::JpegReadRow(void* context, uint8_t* buffer, uint32_t row) {
  auto* image = static_cast<WPDFBaseImage*>(context);
  if (image == nullptr || image->cancelled_) return false;
  // The row's result is kept first, so that progress is reported for failed rows too; either a
  // failure or a cancel makes the callback return false.
  const bool ok = image->FetchScanline(buffer, static_cast<int32_t>(row));
  // The compressor pulls the rows in order: a cancel stops it as it stops
  // raw rows.
  return !image->ProgressAfter(static_cast<int32_t>(row)) && ok;
}

bool WPDFBaseImage::JpegWrite(void* context, const uint8_t* data, uint32_t count) {
  auto* image = static_cast<WPDFBaseImage*>(context);
  return image != nullptr && image->Write(data, count);
}

int32_t WPDFBaseImage::Jp2Read(uint8_t* destination, uint32_t component, uint32_t row,
                               uint32_t first, uint32_t count, void* context) {
  auto* image = static_cast<WPDFBaseImage*>(context);
  // Requests outside the image are refused before any buffer is touched. The sum is formed in 64
  // bits, so a large first plus count cannot wrap round and pass the test.
  if (image == nullptr || destination == nullptr ||
      (image->components_ != 1 && image->components_ != 3) || component >= image->components_ ||
      uint64_t{first} + count > image->width_)
    return -2;
  if (image->jp2RowIndex_ != int64_t{row}) {
    if (image->cancelled_) return -2;
    // The width is rounded up to a multiple of four before sizing: 5 pixels of RGB get 8 × 3 = 24
    // bytes, zeroed, of which the row fills the first 15.
    image->jp2Row_.assign(size_t{(image->width_ + 3) & ~3u} * image->components_, 0);
    image->jp2RowOk_ = image->FetchScanline(image->jp2Row_.data(), static_cast<int32_t>(row));
    // The index is recorded even when the fetch failed, so requests for the row's other components
    // fail through jp2RowOk_ without reading the raster again.
    image->jp2RowIndex_ = row;
    if (image->ProgressAfter(static_cast<int32_t>(row))) return -2;
  }
  if (!image->jp2RowOk_) return -2;
  const uint32_t c = image->components_;
  // Picks one component out of the interleaved row: for RGB, component 1 with first = 2 starts at
  // byte 1 + 2 × 3 = 7 and then steps by 3.
  for (uint32_t i = 0; i < count; ++i)
    destination[i] = image->jp2Row_[component + size_t{first + i} * c];
  return 0;
}

int32_t WPDFBaseImage::Jp2Write(const uint8_t* data, uint32_t, uint32_t count, void* context) {
  auto* image = static_cast<WPDFBaseImage*>(context);
  // The compressor is told 0 for success and -3 for failure, and a null or empty block counts as a
  // failure.
  return image != nullptr && data != nullptr && count != 0 && image->Write(data, count) ? 0 : -3;
}

}  // namespace pympdf
