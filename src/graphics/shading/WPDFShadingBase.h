#pragma once
// The parameters every shading of the export carries, whether it is a
// dictionary (axial, radial) or a stream (meshes): its type, its colour
// model and space, its colour function, and the geometry of its type. It
// writes the shading dictionary's entries, which both kinds share, and
// owns the function, which the shading writes after its own object unless
// linearizing. A colour model that needs a space of its own (Separation,
// DeviceN) writes nothing without one: such a shading is not whole.

#include <cstdint>
#include <memory>

#include "graphics/function/WPDFFunction.h"

namespace pympdf {

class WPDFColorSpace;
class WPDFContentContext;
class WPDFFile;
class WPDFResources;

// The shading types: axial, radial, free-form triangles, Coons patches,
// and the Coons patches of a host gradient mesh (written as Coons patches
// with finer coordinates).
enum class ShadingType : uint32_t {
  kAxial = 2,
  kRadial = 3,
  kTriangles = 4,
  kCoons = 6,
  kHostMesh = 9,
};

enum class ShadingColorModel : uint32_t {
  kGray = 0,
  kCMYK = 1,
  kRGB = 2,
  kSeparation = 3,
  kDeviceN = 4,
};

class WPDFShadingBase {
 public:
  virtual ~WPDFShadingBase() = default;

  // The dictionary's entries, each on its line. False, with nothing
  // written, when the model needs a colour space and has none.
  bool WriteEntries(WPDFFile* file) const;
  // Whether the entries can be written: a Separation or DeviceN model has
  // its space.
  bool IsWhole() const;
  // The model of an output mode that writes one process model (RGB, CMYK
  // or gray), in the document's ICC-based space of it when the export has
  // one; false for any other mode, with nothing set.
  bool UseProcessSpace(int32_t objectColors, WPDFResources& collection,
                       WPDFContentContext& document);
  // The function's objects, after the shading's own, unless linearizing.
  bool WriteOwnedObjects(WPDFFile* file) const;

  ShadingType type = ShadingType::kAxial;
  ShadingColorModel model = ShadingColorModel::kGray;
  std::unique_ptr<WPDFFunction> function;
  const WPDFColorSpace* colorSpace = nullptr;  // not owned
  double centerX = 0, centerY = 0;  // of both circles of a radial shading
  double x0 = 0, x1 = 1, y0 = 0, y1 = 0;  // axial, in points
  double r0 = 0, r1 = 1;
  double decodeX[2] = {-0.5, 0.5};
  double decodeY[2] = {-0.5, 0.5};
  double decodeT[2] = {0, 1};
};

}  // namespace pympdf
