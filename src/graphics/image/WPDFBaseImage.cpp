/*
 * Derives an image's encoding from the settings, keeps the stream's filters in step with it, and
 * writes the image dictionary from the fields that the sample code has filled. The constructor
 * makes the first choice of encoding, and SetEncoding can replace it until the first sample goes
 * out. WriteBody reads the size, depth, colour kind and mask reference as they then stand, so
 * SetImage has to have run before it. An image takes one of three forms there: an ordinary image
 * with a colour space, a soft mask, or a stencil.
 */
#include "graphics/image/WPDFBaseImage.h"

#include "graphics/color/WPDFColorSpace.h"
#include "graphics/color/WPDFColorSpaceResource.h"
#include "graphics/image/WPDFImage.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

namespace {

WPDFBaseImage::Encoding EncodingOf(int32_t compressBitmaps) {
  using Encoding = WPDFBaseImage::Encoding;
  switch (compressBitmaps) {
    case 1:
      return Encoding::kLZW;
    case 2:
      return Encoding::kDCT;
    case 3:
      return Encoding::kFlate;
    case 4:
      return Encoding::kJPX;
    default:
      return Encoding::kRaw;
  }
}

// The document's ICC-based space of a model, once a collection made it.
const WPDFColorSpace* DocumentSpace(WPDFContentContext& context, DefaultColorSpace kind) {
  // The cast gives null both for a missing default space and for a resource of another class, so
  // either case ends as null and the caller writes the device space.
  const auto* resource = dynamic_cast<const WPDFColorSpaceResource*>(context.DefaultSpace(kind));
  const WPDFColorSpace* space = resource != nullptr ? resource->Space() : nullptr;
  return space != nullptr && space->IsICCBased() ? space : nullptr;
}

}  // namespace

WPDFBaseImage::WPDFBaseImage(WPDFContentContext* document, uint32_t objectNumber,
                             std::string_view classLabel)
    : WPDFStream(document, objectNumber, 0, classLabel),
      colorMode(document->Settings().GetObjectColors()),
      context_(document) {
  const IPDFSettings& settings = document->Settings();
  SetEncoding(EncodingOf(settings.GetCompressBitmaps()));
  if (settings.GetPortability() == 0) SetAsciiStage(AsciiStage::ASCII85);
}

WPDFBaseImage::~WPDFBaseImage() = default;

bool WPDFBaseImage::SetEncoding(Encoding encoding) {
  const Compression compression = encoding == Encoding::kLZW     ? Compression::LZW
                                  : encoding == Encoding::kFlate ? Compression::Flate
                                                                 : Compression::None;
  // The stream's compression changes first because it can refuse. On a refusal encoding_ and both
  // filter flags keep their old values and still agree with each other.
  if (!ChangeCompression(compression)) return false;
  encoding_ = encoding;
  // Both flags are set on each call, so a fallback from JPEG to Flate also clears the filter that
  // the constructor turned on.
  SetDctFilter(encoding == Encoding::kDCT);
  SetJpxFilter(encoding == Encoding::kJPX);
  return true;
}

std::unique_ptr<WPDFImage> WPDFBaseImage::TakeMaskImage() { return std::move(maskImage_); }

bool WPDFBaseImage::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  // The filters go out as the stream writes them; they do not decide the
  // result, the image's own entries do.
  WPDFStream::WriteBody(file);
  WPDFDictionaryWriter dictionary(file);
  dictionary.Integer("/Width", width_);
  dictionary.Integer("/Height", height_);
  dictionary.Integer("/BitsPerComponent", bitsPerComponent_);
  if (!imageMask_) {
    const bool embeds = context_->Settings().GetEmbedColorProfile();
    const WPDFColorSpace* space = nullptr;
    std::string_view device = "/DeviceGray";
    if (colorKind_ == kKindCMYK) {
      device = "/DeviceCMYK";
      if (embeds) space = DocumentSpace(*context_, DefaultColorSpace::kCMYK);
    } else if (colorKind_ == kKindRGB) {
      device = "/DeviceRGB";
      if (embeds) space = DocumentSpace(*context_, DefaultColorSpace::kRGB);
    } else {
      // Indexed and DeviceN images land here as well as gray ones. The image's own space wins,
      // even when profiles are not embedded; the document's gray space is a second choice.
      space = colorSpace_;
      if (space == nullptr && embeds) space = DocumentSpace(*context_, DefaultColorSpace::kGray);
    }
    // Without the document's space of the model the device space stands;
    // the page's default space, when there is one, reads it the same way.
    if (space != nullptr) {
      dictionary.Reference("/ColorSpace", *space);
    } else {
      dictionary.Entry("/ColorSpace", device);
    }
    // The pointer is set once a mask has been built completely, so a failed mask leaves no entry
    // here.
    if (mask_ != nullptr) dictionary.Reference(maskSoft_ ? "/SMask" : "/Mask", *mask_);
  } else if (softMask_) {
    dictionary.Entry("/ColorSpace", "/DeviceGray");
    dictionary.Entry("/Decode", [](WPDFFile* f) { return f->Printf("[%.4f %.4f]", 0.0, 1.0); });
  } else {
    dictionary.Entry("/ImageMask", "true");
  }
  return dictionary.Result();
}

}  // namespace pympdf
