#pragma once
// One view of a 3D annotation: its name, the camera-to-world matrix, the
// centre of orbit, and the parts it refers to. The view is filled either
// from one of the host's cameras or from a view in the PRC data; each part
// takes its object number as it is made, right after the view's, and the
// view writes its parts after itself.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/object/WPDFObject.h"
#include "prc/pdf/ExtractViews.h"
#include "pympdf/WPDF3DRecord.h"
#include "threed/WPDF3DViewParts.h"

namespace pympdf {

class WPDF3DView : public WPDF3DDictionaryPart {
 public:
  // name: the host's text, kept in the host's 8-bit code page.
  WPDF3DView(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
             std::u16string_view name);
  ~WPDF3DView() override;

  bool WriteBody(WPDFFile* file) override;
  bool EndObject(WPDFFile* file) override;

  // The camera from the host's entry, with a perspective or orthographic
  // projection, an empty cross-section list, CAD lighting, the render mode
  // of the entry's flags and its background.
  void SetFromHostCamera(const WPDF3DCameraEntry& entry);
  // The camera from the PRC view; the host's entry of the same name, when
  // there is one, gives the render mode and the background, and the camera
  // of a view the file gives none (then the entry is needed).
  void SetFromPRCView(const prc::PDF::View& view, const WPDF3DCameraEntry* entry);
  // Angles in radians, kept in degrees.
  WPDF3DCrossSection* AddCrossSection(double x, double y, double z, double angleA, double angleB);

  const std::string& Name() const { return name_; }

  std::array<double, 12> cameraToWorld{};
  double centreOfOrbit = 0;
  std::unique_ptr<WPDF3DViewProjection> projection;
  std::unique_ptr<WPDF3DViewLightingScheme> lighting;
  std::unique_ptr<WPDF3DViewRenderMode> renderMode;
  std::unique_ptr<WPDF3DViewBackground> background;
  std::vector<std::unique_ptr<WPDF3DNode>> nodes;
  std::unique_ptr<WPDF3DCrossSections> crossSections;

 private:
  template <typename Part>
  std::unique_ptr<Part> MakePart();
  void SetRenderAndBackground(const WPDF3DCameraEntry& entry);
  void SetHostProjection(const WPDF3DCameraEntry& entry);

  std::string name_;
};

// What a PRC camera gives its view: the camera-to-world matrix of its
// look-at description, the distance to the point looked at, and the
// orthographic scale or the field of view along X in radians.
struct PRCCameraValues {
  std::array<double, 12> cameraToWorld{};
  double centreOfOrbit = 0;
  bool orthographic = false;
  double projection = 0;

  // Whether every value the view writes of them is a finite number.
  bool IsWritable() const;
};

PRCCameraValues ValuesOfPRCCamera(const prc::PDF::Camera& camera);

// The render mode of the host's render flags.
std::string_view RenderModeOfFlags(uint8_t flags);

// The view's camera from the host's rotation about an axis, the position
// and the orbit distance; an orthographic camera moves back by its extent.
void AxisAngleCameraMatrix(WPDF3DView& view, const WPDF3DCameraEntry& entry);

}  // namespace pympdf
