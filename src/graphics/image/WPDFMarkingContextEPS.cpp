// Placed EPS graphics passed through as PostScript forms, and the probe
// that keeps a DCS file's composite out of them: a DCS file's program only
// refers to its plates, so its screen image is the better stand-in. And the
// OPI reference of a proxy image.

#include <algorithm>
#include <array>
#include <optional>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/WPDFMarkingContext.h"
#include "graphics/image/EpsSection.h"
#include "graphics/image/FrameMatrix.h"
#include "graphics/image/WPDFOPIDict.h"
#include "graphics/image/WPDFPSStream.h"
#include "graphics/image/WPDFPSStreamResource.h"
#include "host/files/TemporaryFileRegistry.h"
#include "host/port/ZuvMath.h"
#include "host/raster/HostImageReferences.h"
#include "host/raster/HostImageRasters.h"
#include "host/port/ZuvMatrix.h"
#include "host/text/ZuvString.h"
#include "pdf/document/WPDFPage.h"
#include "pdf/document/WPDFResources.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

namespace {

// The header comments of a DCS file lie within its first bytes.
constexpr size_t kProbeSize = 4096;
constexpr std::array<std::string_view, 5> kPlateComments = {
    "%%CyanPlate:", "%%MagentaPlate:", "%%YellowPlate:", "%%BlackPlate:", "%%PlateFile:"};

}  // namespace

bool WPDFMarkingContext::IsPassThroughEPS(uint32_t temporaryFile) {
  const std::unique_ptr<ZuvUtils::Stream> data = EpsSection::Open(TMPOpenTmpFile(temporaryFile));
  if (data == nullptr) return false;
  std::string head(kProbeSize, '\0');
  size_t read = 0;
  const bool ok = data->Read(head.data(), head.size(), read);
  data->Release();
  if (!ok || read == 0) return false;
  head.resize(read);
  for (std::string_view comment : kPlateComments)
    if (head.find(comment) != std::string::npos) return false;
  return true;
}

int32_t WPDFMarkingContext::PlaceEPS(uint32_t temporaryFile, std::u16string_view path,
                                     const MATRIX& matrix, const tagRECT& frame) {
  if (resources_ == nullptr || !ZuvMath::IsFinite(matrix)) return kFailed;
  auto stream = std::make_unique<WPDFPSStream>(Document(), Document()->NextObjectNumber(), 0);
  if (!stream->BuildFromEPS(temporaryFile, path)) return kFailed;
  stream->placement = frame;

  // The translations in points, the linear part as it is.
  MATRIX placement = FrameMatrix(matrix, frame, origin_);
  placement.m[2] = ZuvMath::ToPoints(placement.m[2]);
  placement.m[5] = ZuvMath::ToPoints(placement.m[5]);
  if (!ZuvMath::IsFinite(placement)) return kFailed;

  // Listed before it is painted: a name in the content always has its
  // entry in the resources.
  WPDFPSStreamResource* resource = resources_->AddPostScript(std::move(stream));
  if (resource == nullptr) return kFailed;
  bool ok = SaveState();
  ok &= ConcatMatrix(placement);
  ok &= operators_.PaintXObject(ZuvPlatform::ToUtf8(resource->Name()));
  ok &= RestoreState();
  if (WPDFPage* page = Document()->CurrentPage(); page != nullptr) ok &= page->AddPostScriptNote();
  return PortCode(ok);
}

std::optional<int32_t> WPDFMarkingContext::PassEPSThrough(const UDIIMG* image, int32_t kind,
                                                          const MATRIX& matrix,
                                                          const tagRECT* frame) {
  if ((kind != 1 && kind != 4) || frame == nullptr) return std::nullopt;
  if (Document()->Settings().GetOutputEPSAs() != 0) return std::nullopt;
  // A duotone's EPS data comes from its image as any other's: the image
  // names the file, and the file stays the host's.
  uint32_t temporaryFile = 0;
  std::u16string path;
  if (!UDIIMGGetEPSData(image, temporaryFile, path) || !IsPassThroughEPS(temporaryFile))
    return std::nullopt;
  return PlaceEPS(temporaryFile, path, matrix, *frame);
}

std::unique_ptr<WPDFOPIDict> WPDFMarkingContext::MakeOPIReference(const UDIIMG* image,
                                                                 const tagRECT* placement,
                                                                 const MATRIX& matrix,
                                                                 const tagRECT* frame) {
  if (placement == nullptr || !UDIIMGIsOPI(image) || !Document()->Settings().GetMaintainOPI())
    return nullptr;
  auto opi = std::make_unique<WPDFOPIDict>(Document(), Document()->NextObjectNumber(),
                                           Generation());
  std::u16string path;
  if (!UDIIMGGetOPIPath(image, path)) return opi;
  opi->path = path;
  opi->Place(*placement, frame != nullptr ? *frame : *placement, matrix, origin_);
  if (const RIMAGE* raster = UDIIMGGetBaseImage(image); raster != nullptr) {
    const int64_t bits = raster->BitsPerPixel();
    opi->SetRaster(static_cast<uint32_t>(std::max(raster->width, 0)),
                   static_cast<uint32_t>(std::max(raster->height, 0)),
                   bits > 0 && bits <= 64 ? static_cast<uint32_t>(bits) : 0);
    opi->ReadTIFFTags();
  }
  return opi;
}

}  // namespace pympdf
