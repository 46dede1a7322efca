/*
 * Turns a shading's parameters into the entries of its PDF dictionary, and picks the process
 * colour space those entries name. The model and the space have to be settled before WriteEntries,
 * which branches on both; UseProcessSpace sets the pair together for the process models.
 * WriteEntries puts out what the types share, then what the type at hand needs, and for meshes the
 * bit widths must match the bytes WPDFShadingStream writes. WriteOwnedObjects follows once the
 * shading's own object is done and writes the function that /Function refers to.
 */
#include "graphics/shading/WPDFShadingBase.h"

#include <string>

#include "graphics/color/WPDFColorSpace.h"
#include "graphics/color/WPDFColorSpaceResource.h"
#include "graphics/color/WPDFDefaultColorSpaces.h"
#include "graphics/shading/ObjectColorsScope.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

namespace {

// The /Decode array of a host mesh: the unit square, then 0 to 1 for each
// colour component.
std::string MeshDecode(int32_t components) {
  // The first two pairs are for x and y. Three components give "[0 1 0 1 0 1 0 1 0 1]".
  std::string decode = "[0 1 0 1";
  for (int32_t i = 0; i < components; ++i) decode += " 0 1";
  return decode + "]";
}

}  // namespace

bool WPDFShadingBase::IsWhole() const {
  const bool ownSpace =
      model == ShadingColorModel::kSeparation || model == ShadingColorModel::kDeviceN;
  return !ownSpace || colorSpace != nullptr;
}

bool WPDFShadingBase::WriteEntries(WPDFFile* file) const {
  // IsWhole is what lets the Separation and DeviceN cases below dereference colorSpace without a
  // test of their own.
  if (!WPDFFile::IsSound(file) || !IsWhole()) return false;
  WPDFDictionaryWriter d(file);
  // The enum's values are the PDF type numbers except kHostMesh, whose 9 is no PDF type and goes
  // out as 6, a Coons patch mesh.
  d.Integer("/ShadingType", type == ShadingType::kHostMesh ? 6 : static_cast<int64_t>(type));
  d.Entry("/AntiAlias", "true");
  const bool iccSpace = colorSpace != nullptr && colorSpace->IsICCBased();
  // A process model names its device space unless an ICC-based space is set, which then takes its
  // place.
  switch (model) {
    case ShadingColorModel::kCMYK:
      iccSpace ? d.Reference("/ColorSpace", *colorSpace) : d.Entry("/ColorSpace", "/DeviceCMYK");
      break;
    case ShadingColorModel::kRGB:
      iccSpace ? d.Reference("/ColorSpace", *colorSpace) : d.Entry("/ColorSpace", "/DeviceRGB");
      break;
    case ShadingColorModel::kSeparation:
    case ShadingColorModel::kDeviceN:
      d.Reference("/ColorSpace", *colorSpace);
      break;
    default:
      iccSpace ? d.Reference("/ColorSpace", *colorSpace) : d.Entry("/ColorSpace", "/DeviceGray");
      break;
  }
  if (function) d.Reference("/Function", *function);
  switch (type) {
    case ShadingType::kAxial:
      d.Entry("/Coords", FormatText("[%.2f %.2f %.2f %.2f]", x0, y0, x1, y1));
      d.Entry("/Extend", "[true true]");
      break;
    case ShadingType::kRadial:
      // One centre serves both circles, so they are concentric and only the radii differ.
      d.Entry("/Coords", FormatText("[%.2f %.2f %.2f %.2f %.2f %.2f]", centerX, centerY, r0,
                                    centerX, centerY, r1));
      d.Entry("/Extend", "[true true]");
      break;
    case ShadingType::kTriangles:
    case ShadingType::kCoons:
      // One byte each for flag, x and y and two for the parameter: the layout of the conical and
      // square tables.
      d.Integer("/BitsPerCoordinate", 8);
      d.Integer("/BitsPerComponent", 16);
      d.Integer("/BitsPerFlag", 8);
      d.Entry("/Decode", FormatText("[%.2f %.2f %.2f %.2f %.2f %.2f]", decodeX[0], decodeX[1],
                                    decodeY[0], decodeY[1], decodeT[0], decodeT[1]));
      break;
    case ShadingType::kHostMesh:
      // Four bytes a coordinate and one a colour component, as WriteCoonsMesh packs them.
      d.Integer("/BitsPerCoordinate", 32);
      d.Integer("/BitsPerComponent", 8);
      d.Integer("/BitsPerFlag", 8);
      switch (model) {
        case ShadingColorModel::kGray:
          d.Entry("/Decode", MeshDecode(1));
          break;
        case ShadingColorModel::kCMYK:
          d.Entry("/Decode", MeshDecode(4));
          break;
        case ShadingColorModel::kRGB:
          d.Entry("/Decode", MeshDecode(3));
          break;
        case ShadingColorModel::kDeviceN:
          d.Entry("/Decode", MeshDecode(colorSpace->GetComponentCount()));
          break;
        default:
          // A Separation mesh carries no colour values.
          break;
      }
      break;
  }
  return d.Result();
}

bool WPDFShadingBase::UseProcessSpace(int32_t objectColors, WPDFResources& collection,
                                      WPDFContentContext& document) {
  DefaultColorSpace kind;
  switch (objectColors) {
    case OutputModel::kRGB:
      kind = DefaultColorSpace::kRGB;
      model = ShadingColorModel::kRGB;
      break;
    case OutputModel::kCMYK:
      kind = DefaultColorSpace::kCMYK;
      model = ShadingColorModel::kCMYK;
      break;
    case OutputModel::kGray:
      kind = DefaultColorSpace::kGray;
      model = ShadingColorModel::kGray;
      break;
    default:
      return false;
  }
  // Only an ICC-based space is kept. Otherwise colorSpace is cleared, even if it was set before,
  // and WriteEntries falls back to the device name for the model.
  const WPDFColorSpaceResource* space = WPDFDefaultColorSpaces::Ensure(collection, document, kind);
  colorSpace = space != nullptr && space->Space() != nullptr && space->Space()->IsICCBased()
                   ? space->Space()
                   : nullptr;
  return true;
}

bool WPDFShadingBase::WriteOwnedObjects(WPDFFile* file) const {
  // Having no function counts as success, since there is nothing to write.
  if (!function || function->Document()->IsLinearizing()) return true;
  return function->WriteIndirectObject(file);
}

}  // namespace pympdf
