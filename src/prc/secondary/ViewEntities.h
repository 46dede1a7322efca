#pragma once
// The entities a 3D view is made of: the markup view with its annotation
// plane, the scene display parameters with lights, camera and clipping
// planes, the plane, the four lights and the filter. Each reads every field
// in file order; the fields that only files of the newer layout carry are
// read only from them. The plane reads its transformation without a
// presence bit and answers no containment question, not even for itself.

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "prc/secondary/ContentBase.h"

namespace prc::secondary {

inline constexpr uint32_t kPlaneType = 86;
inline constexpr uint32_t kFilterType = 320;
inline constexpr uint32_t kMarkupViewType = 501;
inline constexpr uint32_t kAmbientLightType = 731;
inline constexpr uint32_t kPointLightType = 732;
inline constexpr uint32_t kDirectionLightType = 733;
inline constexpr uint32_t kSpotLightType = 734;
inline constexpr uint32_t kSceneDisplayParametersType = 741;
inline constexpr uint32_t kCameraType = 742;

using Vector3 = std::array<double, 3>;

class Surface : public GeometryBase {};

class Plane final : public Surface {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kPlaneType; }

  uint32_t extensionWord = 0;
  bool transformationPresent = true;
  uint8_t behaviour = 0;
  Vector3 origin{};
  Vector3 xAxis{};
  Vector3 yAxis{};
  double uniformScale = 1.0;
  // The uv domain, then the parameterization coefficients.
  std::array<double, 8> parameters{};
};

class Camera final : public ContentBase {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kCameraType; }

  bool orthographic = false;
  Vector3 position{};
  Vector3 lookAt{};
  Vector3 up{};
  double fieldOfViewX = 0;
  double fieldOfViewY = 0;
  double aspectRatio = 1.0;
  double nearDistance = 0;
  double farDistance = 1.0;
  double zoomFactor = 1.0;
};

class Light : public ContentBase {
 public:
  uint32_t ambientColour = 0;
  uint32_t diffuseColour = 0;
  uint32_t specularColour = 0;

 protected:
  bool ReadLight(IO_Reader& reader);
};

class AmbientLight final : public Light {
 public:
  bool Read(IO_Reader& reader) override { return ReadLight(reader); }
  uint32_t Type() const override { return kAmbientLightType; }
};

class PointLight : public Light {
 public:
  bool Read(IO_Reader& reader) override { return ReadPointLight(reader); }
  uint32_t Type() const override { return kPointLightType; }

  Vector3 location{};
  double constantAttenuation = 0;
  double linearAttenuation = 0;
  double quadraticAttenuation = 0;

 protected:
  bool ReadPointLight(IO_Reader& reader);
};

class SpotLight final : public PointLight {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kSpotLightType; }

  Vector3 direction{};
  double fallOffAngle = 0;
  double fallOffExponent = 0;
};

class DirectionLight final : public Light {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kDirectionLightType; }

  Vector3 direction{};
  double intensity = 0;  // newer layout only
};

class SceneDisplayParameters final : public ContentBase {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kSceneDisplayParametersType; }

  bool isActive = false;
  std::vector<PRCObject*> lights;
  Camera* camera = nullptr;
  bool hasRotationCentre = false;
  Vector3 rotationCentre{};
  std::vector<Plane*> clippingPlanes;
  uint32_t backgroundStyleIndex = 0;
  uint32_t defaultStyleIndex = 0;
  std::map<uint32_t, uint32_t> defaultStylePerType;  // entity type to style index
  bool finalFlag = false;
};

class MarkupView final : public GraphicsBase {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kMarkupViewType; }

  std::vector<PRCObject*> annotations;
  Plane* annotationPlane = nullptr;
  SceneDisplayParameters* sceneDisplayParameters = nullptr;
  std::array<uint8_t, 3> flags{};
  std::vector<PRCObject*> linkedItems;
  std::vector<PRCObject*> displayFilters;
};

class Filter final : public ContentBase {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kFilterType; }

  bool isActive = false;
  bool layerFilterInclusive = false;
  std::vector<uint32_t> layerIndices;
  bool entityFilterInclusive = false;
  std::vector<PRCObject*> entityReferences;
};

}  // namespace prc::secondary
