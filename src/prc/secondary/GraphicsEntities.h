#pragma once
// Transformations, representation items and the graphics entities of a
// file structure's globals. The view extraction takes a coordinate
// system's transformation to place a node, and a set answers the
// containment test through its items; everything else is read so that the
// bits after it stay in step, and dropped. Transformations answer no
// containment question, not even for themselves.

#include <array>
#include <cstdint>
#include <vector>

#include "prc/secondary/ContentBase.h"

namespace prc::secondary {

inline constexpr uint32_t kCartesianTransformType = 202;
inline constexpr uint32_t kGeneralTransformType = 207;
inline constexpr uint32_t kRiBrepModelType = 232;
inline constexpr uint32_t kRiCurveType = 233;
inline constexpr uint32_t kRiDirectionType = 234;
inline constexpr uint32_t kRiPlaneType = 235;
inline constexpr uint32_t kRiPointSetType = 236;
inline constexpr uint32_t kRiPolyBrepModelType = 237;
inline constexpr uint32_t kRiPolyWireType = 238;
inline constexpr uint32_t kRiSetType = 239;
inline constexpr uint32_t kRiCoordinateSystemType = 240;
inline constexpr uint32_t kLineStyleType = 701;
inline constexpr uint32_t kMaterialType = 702;
inline constexpr uint32_t kTextureApplicationType = 711;
inline constexpr uint32_t kTextureTransformationType = 713;
inline constexpr uint32_t kLinePatternType = 721;
inline constexpr uint32_t kDottingPatternType = 723;
inline constexpr uint32_t kHatchingPatternType = 724;
inline constexpr uint32_t kSolidPatternType = 725;
inline constexpr uint32_t kVPicturePatternType = 726;

class Transform : public PRCObject {};

class CartesianTransform final : public Transform {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kCartesianTransformType; }

  uint8_t behaviour = 0;
  std::array<double, 3> xAxis{};
  std::array<double, 3> yAxis{};
  std::array<double, 3> zAxis{};
  std::array<double, 3> origin{};
  std::array<double, 3> scale{};
  std::array<double, 4> homogeneous{1.0, 1.0, 1.0, 1.0};
};

class GeneralTransform final : public Transform {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kGeneralTransformType; }

  std::array<double, 16> coefficients{};
};

class RepresentationItem : public GraphicsBase {
 public:
  uint32_t localCoordinateSystemIndex = 0;  // plus one; 0 none
  uint32_t tessellationIndex = 0;  // plus one; 0 none
};

void ReadRepresentationItemContent(RepresentationItem& item, IO_Reader& reader);

// The representation items whose fields after the common part are all
// dropped; the code tells which fields those are.
class RI_Leaf : public RepresentationItem {
 public:
  bool Read(IO_Reader& reader) override;
};

template <uint32_t Code>
class RI_Of final : public RI_Leaf {
 public:
  uint32_t Type() const override { return Code; }
};

using RI_BrepModel = RI_Of<kRiBrepModelType>;
using RI_Curve = RI_Of<kRiCurveType>;
using RI_Direction = RI_Of<kRiDirectionType>;
using RI_Plane = RI_Of<kRiPlaneType>;
using RI_PointSet = RI_Of<kRiPointSetType>;
using RI_PolyBrepModel = RI_Of<kRiPolyBrepModelType>;
using RI_PolyWire = RI_Of<kRiPolyWireType>;

class RI_Set final : public RepresentationItem {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kRiSetType; }
  bool References(const PRCObject* other) const override;
  bool ReferencesWithin(const PRCObject* other, ContainmentWalk& walk) const override;

  std::vector<PRCObject*> items;
};

class RI_CoordinateSystem final : public RepresentationItem {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kRiCoordinateSystemType; }

  Transform* transformation = nullptr;  // 202 or 207
};

// Graphics entities of the globals: the content base kept, the rest
// dropped; the code tells which fields follow.
class GraphicsEntity : public ContentBase {
 public:
  bool Read(IO_Reader& reader) override;
};

template <uint32_t Code, typename Base = GraphicsEntity>
class GraphicsOf final : public Base {
 public:
  uint32_t Type() const override { return Code; }
};

class MaterialBase : public GraphicsEntity {};
class FillPattern : public GraphicsEntity {};

using LineStyle = GraphicsOf<kLineStyleType>;
using LinePattern = GraphicsOf<kLinePatternType>;
using Material = GraphicsOf<kMaterialType, MaterialBase>;
using TextureApplication = GraphicsOf<kTextureApplicationType, MaterialBase>;
using DottingPattern = GraphicsOf<kDottingPatternType, FillPattern>;
using HatchingPattern = GraphicsOf<kHatchingPatternType, FillPattern>;
using SolidPattern = GraphicsOf<kSolidPatternType, FillPattern>;
using VPicturePattern = GraphicsOf<kVPicturePatternType, FillPattern>;

class TextureTransformation final : public PRCObject {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kTextureTransformationType; }
};

}  // namespace prc::secondary
