// A host gradient mesh as a Coons-patch shading, placed over the box of
// the mesh's points and clipped to the mesh's outline. The shading and
// its data are made whole before the content stream sees any of it.

#include <memory>
#include <optional>
#include <string>

#include "graphics/WPDFMarkingContext.h"
#include "graphics/color/ExportColorContext.h"
#include "graphics/color/WPDFDefaultColorSpaces.h"
#include "graphics/color/WPDFSpotColorSpaces.h"
#include "graphics/shading/ObjectColorsScope.h"
#include "graphics/shading/WPDFShadingResource.h"
#include "graphics/shading/WPDFShadingStream.h"
#include "host/color/WClrConvert.h"
#include "host/port/ZuvMath.h"
#include "host/port/ZuvMatrix.h"
#include "pdf/syntax/PrintfFormat.h"
#include "pympdf/EscapeCodes.h"
#include "pympdf/HostMesh.h"
#include "pympdf/IPDFSettings.h"
#include "settings/PDFVersion.h"

namespace pympdf {

namespace {

// The model of the first corner colour that has one of the three.
int32_t ChooseMeshColorModel(std::span<const CLR_COLORSPEC> colors) {
  // Corner order decides: a spot corner followed by an RGB one and then a CMYK one gives RGB.
  // Corners of other types are passed over, and CMYK is the fallback when none qualifies.
  for (const CLR_COLORSPEC& color : colors) {
    switch (color.GetType()) {
      case CLR_COLORSPEC::kCMYKPercent:
      case CLR_COLORSPEC::kCMYK255:
      case 17:
        return OutputModel::kCMYK;
      case CLR_COLORSPEC::kRGB:
        return OutputModel::kRGB;
      case CLR_COLORSPEC::kGray:
        return OutputModel::kGray;
      default:
        break;
    }
  }
  return OutputModel::kCMYK;
}

}  // namespace

// Input that cannot be drawn gives kMissingArgument, shading data that cannot be made gives
// kFailed, and a refused clip returns its own code. The points and node types describe only the
// clip outline; the patches come from the mesh.
int32_t WPDFMarkingContext::DrawMesh(const WCoonsMesh* mesh, int32_t count, const tagPOINT* points,
                                     const uint8_t* nodeTypes) {
  const IPDFSettings& settings = Document()->Settings();
  if (mesh == nullptr || mesh->GetNumPts() == 0 || mesh->GetFlags().empty() ||
      mesh->GetClrs().empty() || GetCompatibilityLevel(settings.GetPDFVersion()) < 1 ||
      resources_ == nullptr)
    return PortResult::kMissingArgument;
  // A mesh that ends at its first flag has nothing to paint, which counts as success.
  if (mesh->GetFlags().front().flag == PatchProperties::kEndOfPatches) return kDone;
  if (count < 0 || (count > 0 && (points == nullptr || nodeTypes == nullptr)))
    return PortResult::kMissingArgument;
  // Every patch must have its points and colours, and the points a box.
  const MeshExtent extent = WPDFShadingStream::MeasureMesh(*mesh);
  const std::span<const CLR_COLORSPEC> corners = mesh->GetMeshCornerColors();
  const tagRECT box = ZuvMath::GetPointsBBox(mesh->GetPts());
  // One operand is widened before subtracting, so that extreme coordinates cannot overflow an
  // integer.
  const double width = std::fabs(static_cast<double>(box.right) - box.left);
  const double height = std::fabs(static_cast<double>(box.top) - box.bottom);
  if (extent.patches == 0 || mesh->GetPts().size() < extent.points ||
      corners.size() < extent.colors || !(width > 0) || !(height > 0))
    return PortResult::kMissingArgument;

  const int32_t objectColors = settings.GetObjectColors();
  const bool deviceN =
      (objectColors == OutputModel::kCMYK || objectColors == OutputModel::kNative) &&
      mesh->IsDeviceN() && settings.GetConvertSpotColorTo() == 0;
  // Declared at function level so that a switched colour mode lasts through the colour conversion
  // and painting, and is restored on every return. A DeviceN mesh keeps native mode.
  std::optional<ObjectColorsScope> scope;
  if (!deviceN && objectColors == OutputModel::kNative)
    scope.emplace(*Document(), ChooseMeshColorModel(corners));
  // Read again because the scope may just have changed the setting; the earlier value could still
  // say native.
  const int32_t model = settings.GetObjectColors();
  if (!deviceN && model != OutputModel::kRGB && model != OutputModel::kCMYK &&
      model != OutputModel::kGray)
    return PortResult::kMissingArgument;

  // This number identifies the object and also forms the name the content stream paints it by.
  const uint32_t number = document_->NextObjectNumber();
  auto shading = std::make_unique<WPDFShadingStream>(document_, number);
  bool prepared = shading->PrepareData();
  shading->shading.type = ShadingType::kHostMesh;
  MeshColorTable table;
  if (deviceN) {
    const WClrColorSpaceDeviceN& plates = *mesh->GetDeviceNColorSpace();
    const WPDFColorSpaceDeviceNResource* space =
        WPDFSpotColorSpaces::AddDeviceNColorSpace(*resources_, *document_, plates);
    if (space == nullptr) return PortResult::kMissingArgument;
    shading->shading.colorSpace = space->Space();
    shading->shading.model = ShadingColorModel::kDeviceN;
    // The tints lie corner after corner in one flat list, so the plate count is the stride: with
    // three plates, the second corner's tints start at index 3.
    table.plates = plates.GetPlateCount();
    const ColorSystem::ColorContext& cc = GetColorContext(*document_);
    for (const CLR_COLORSPEC& corner : corners) {
      const std::vector<double> tints = WClrConvert::SplitDeviceN(corner, cc, plates);
      table.tints.insert(table.tints.end(), tints.begin(), tints.end());
    }
  } else {
    for (const CLR_COLORSPEC& corner : corners) {
      CLR_COLORSPEC out;
      ConvertColor(out, corner);
      table.colors.push_back(out);
    }
    shading->shading.UseProcessSpace(model, *resources_, *document_);
  }
  // The order matters: data are written, then finished, then parked, each only if the step before
  // succeeded. Failing here leaves no clip open.
  if (!prepared || !shading->WriteCoonsMesh(*mesh, table) || !shading->FinishData() ||
      !shading->Park())
    return kFailed;

  const ClipRecord clip = ClipRecord::PolygonOf(count, points, nodeTypes);
  const int32_t pushed = PushClip(&clip, 1);
  if (pushed != kDone) return pushed;
  // The unit square over the points' box, a host unit wider and higher
  // than the box the patch data are scaled to, as the host places it.
  constexpr double kScale = ZuvMath::kPointsPerInch / ZuvMath::kHostUnitsPerInch;
  // For a box from 100 to 299 with the origin at 0, width is 199, so the unit square spans 200
  // host units starting at 100, before scaling to points.
  const MATRIX placement{
      {(width + 1) * kScale, 0, (box.left - static_cast<double>(origin_.left)) * kScale, 0,
       (height + 1) * kScale, (box.bottom - static_cast<double>(origin_.bottom)) * kScale}};
  // From here the results are gathered without stopping, so that the clip pushed above is popped
  // even when placing or painting fails.
  bool ok = ConcatMatrix(placement);
  ok &= operators_.PaintShading(FormatText("/Sh%i", number));
  ok &= PopClip() == kDone;
  // Ownership of the shading passes to the resource here, so nothing after this may use it.
  ok &= WPDFShadingResource::Add(*resources_, std::move(shading)) != nullptr;
  return PortCode(ok);
}

}  // namespace pympdf
