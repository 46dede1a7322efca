/*
 * Fills a 3D view from a host camera or a PRC view, and writes it as a dictionary whose parts are
 * objects of their own. Either source ends in the same fields: the matrix, the orbit distance and
 * the owned parts. WriteBody puts out references to the parts that exist, and EndObject then
 * writes the parts themselves, so a part must be in place before the view is written.
 */
#include "threed/WPDF3DView.h"

#include <cmath>

#include "host/text/CodePage.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFFileContext.h"
#include "pdf/syntax/WPDFString.h"
#include "threed/CameraMatrix.h"

namespace pympdf {

WPDF3DView::WPDF3DView(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                       std::u16string_view name)
    : WPDF3DDictionaryPart(document, objectNumber, generation, "WPDF3DView"),
      name_(ZuvUtf::ToHostCodePage(name)) {}

WPDF3DView::~WPDF3DView() = default;

bool WPDF3DView::WriteBody(WPDFFile* file) {
  file->Write("/Type /3DView\r\n");
  file->Write("/XN ");
  // Encrypted with the view's key when the document is.
  WPDFString name(Document(), ObjectNumber(), Generation());
  name.SetBytes(name_);
  name.Write(file);
  file->Write(" /MS/M/C2W [");
  for (double value : cameraToWorld) file->Printf("%.5f ", value);
  file->Printf("]/CO %.5f", centreOfOrbit);
  // A part that was not made leaves its key out altogether, as the background does for a PRC view
  // without a host entry.
  const auto reference = [&](std::string_view key, const WPDFObject* part) {
    if (part == nullptr) return;
    file->Write(key);
    part->WriteReference(file);
  };
  reference(" /P ", projection.get());
  reference(" /LS ", lighting.get());
  reference(" /RM ", renderMode.get());
  reference(" /BG ", background.get());
  if (!nodes.empty()) {
    file->Write("/NA [");
    for (const auto& node : nodes) {
      node->WriteReference(file);
      file->Write(" ");
    }
    file->Write("]");
  }
  reference(" /SA ", crossSections.get());
  file->Write("/NR true");
  return true;
}

// A failed end does not stop the parts from being written; the failure is kept and returned after
// them.
bool WPDF3DView::EndObject(WPDFFile* file) {
  const bool ok = EndDictionaryObject(file);
  if (Document()->IsLinearizing()) return ok;
  WriteOwned(file, projection);
  WriteOwned(file, lighting);
  WriteOwned(file, renderMode);
  WriteOwned(file, background);
  for (const auto& node : nodes) WriteOwned(file, node);
  WriteOwned(file, crossSections);
  return ok;
}

// The document hands out the number at the call, so the order of MakePart calls fixes the
// numbering of the parts.
template <typename Part>
std::unique_ptr<Part> WPDF3DView::MakePart() {
  return std::make_unique<Part>(Document(), Document()->NextObjectNumber(), Generation());
}

// The order of the tests matters. 0x0E gives a wireframe because bit 0x01 is clear, 0xC5 is an
// illustration although it also has bit 0x04, and 0x03 stays solid since 0x02 alone adds no
// outline.
std::string_view RenderModeOfFlags(uint8_t flags) {
  if ((flags & 0x01) == 0) return "/Wireframe";
  if ((flags & 0x0E) == 0x0E) return "/SolidOutline";
  if ((flags & 0xC0) == 0xC0) return "/Illustration";
  if ((flags & 0x0C) != 0) return "/SolidOutline";
  return "/Solid";
}

void AxisAngleCameraMatrix(WPDF3DView& view, const WPDF3DCameraEntry& entry) {
  const double x = entry.axis[0], y = entry.axis[1], z = entry.axis[2];
  const double c = std::cos(entry.angle), s = std::sin(entry.angle), t = 1 - c;
  // Rotation by angle about the axis, laid out for row vectors. The axis is used as given, so it
  // has to be of unit length. A quarter turn about (0, 0, 1) makes the first row 0, 1, 0: x goes
  // to y.
  const Matrix4x4 rotation = {x * x * t + c,
                              x * y * t + s * z,
                              x * z * t - s * y,
                              0,
                              x * y * t - s * z,
                              y * y * t + c,
                              y * z * t + s * x,
                              0,
                              x * z * t + s * y,
                              y * z * t - s * x,
                              z * z * t + c,
                              0,
                              0,
                              0,
                              0,
                              1};
  const double d = entry.distance;
  // A negative field of view marks an orthographic camera. With distance 10 and extent 20 the
  // orbit becomes 10 + 22 = 32; a perspective camera keeps 10.
  const double orbit = entry.fieldOfView < 0 ? d + entry.extent * 1.1 : d;
  const Matrix4x4 back = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -orbit, 1};
  const Matrix4x4 flip = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
  Matrix4x4 place = kIdentity4x4;
  // Places the orbit centre, d from the position against the rotation's third row. The camera's
  // origin ends at position + (orbit - d) times that row: exactly the position in perspective, 22
  // further back in the example above.
  for (int i = 0; i < 3; ++i) place[12 + i] = entry.position[i] - d * rotation[8 + i];
  const Matrix4x4 matrix = Multiply4x4(Multiply4x4(Multiply4x4(back, flip), rotation), place);
  view.cameraToWorld = CameraToWorldValues(matrix);
  view.centreOfOrbit = orbit;
}

// Needs renderMode to exist already, so callers make that part first. The background is made here.
void WPDF3DView::SetRenderAndBackground(const WPDF3DCameraEntry& entry) {
  renderMode->mode = RenderModeOfFlags(entry.renderFlags);
  background = MakePart<WPDF3DViewBackground>();
  background->SetColor(entry.background[0], entry.background[1], entry.background[2]);
}

// The sign of the field of view picks the projection, and an orthographic scale is a tenth of its
// size: -5 gives 0.5.
void WPDF3DView::SetHostProjection(const WPDF3DCameraEntry& entry) {
  projection = MakePart<WPDF3DViewProjection>();
  // Not a number is not greater than 0 either: it is orthographic.
  if (entry.fieldOfView > 0) projection->SetPerspective(entry.fieldOfView);
  else projection->SetOrthographic(-entry.fieldOfView * 0.1);
}

void WPDF3DView::SetFromHostCamera(const WPDF3DCameraEntry& entry) {
  AxisAngleCameraMatrix(*this, entry);
  SetHostProjection(entry);
  crossSections = MakePart<WPDF3DCrossSections>();
  lighting = MakePart<WPDF3DViewLightingScheme>();
  renderMode = MakePart<WPDF3DViewRenderMode>();
  SetRenderAndBackground(entry);
}

// The orthographic scale is the inverse of both fields of view added up: 2 and 3 give 0.2. A sum
// of 0 gives infinity, which IsWritable then refuses.
PRCCameraValues ValuesOfPRCCamera(const prc::PDF::Camera& camera) {
  PRCCameraValues values;
  values.cameraToWorld =
      CameraToWorldValues(LookAtMatrix(camera.position, camera.lookAt, camera.up));
  const double dx = camera.lookAt[0] - camera.position[0];
  const double dy = camera.lookAt[1] - camera.position[1];
  const double dz = camera.lookAt[2] - camera.position[2];
  values.centreOfOrbit = std::sqrt(dx * dx + dy * dy + dz * dz);
  values.orthographic = camera.orthographic;
  values.projection =
      camera.orthographic ? 1.0 / (camera.fieldOfViewY + camera.fieldOfViewX) : camera.fieldOfViewX;
  return values;
}

// The matrix alone does not reveal a camera with NaN in its position, because LookAtMatrix answers
// with the identity; the orbit distance does, as it is worked out separately.
bool PRCCameraValues::IsWritable() const {
  for (double value : cameraToWorld)
    if (!std::isfinite(value)) return false;
  // The field of view is written in degrees.
  return std::isfinite(centreOfOrbit) &&
         std::isfinite(orthographic ? projection : projection * kDegreesPerRadian);
}

// The view's own camera goes before the entry's, but the render mode and background come from the
// entry in either case.
void WPDF3DView::SetFromPRCView(const prc::PDF::View& view, const WPDF3DCameraEntry* entry) {
  if (view.camera) {
    const PRCCameraValues values = ValuesOfPRCCamera(*view.camera);
    cameraToWorld = values.cameraToWorld;
    centreOfOrbit = values.centreOfOrbit;
    projection = MakePart<WPDF3DViewProjection>();
    if (values.orthographic) projection->SetOrthographic(values.projection);
    else projection->SetPerspective(values.projection);
  } else if (entry != nullptr) {
    AxisAngleCameraMatrix(*this, *entry);
    SetHostProjection(*entry);
  } else {
    // The builder leaves such a view out; on its own it looks from the
    // origin, as a reader's default camera does.
    cameraToWorld = CameraToWorldValues(kIdentity4x4);
    projection = MakePart<WPDF3DViewProjection>();
    projection->SetPerspective(0);
  }
  crossSections = MakePart<WPDF3DCrossSections>();
  for (const auto& source : view.nodes) {
    auto node = MakePart<WPDF3DNode>();
    // The name ends at its first NUL; without one, find gives npos and the whole name is kept.
    node->name = source->name.substr(0, source->name.find('\0'));
    node->visible = source->visible;
    node->matrix = CameraToWorldValues(source->matrix);
    nodes.push_back(std::move(node));
  }
  for (const auto& section : view.crossSections)
    AddCrossSection(section->centre[0], section->centre[1], section->centre[2], section->angleA,
                    section->angleB);
  lighting = MakePart<WPDF3DViewLightingScheme>();
  renderMode = MakePart<WPDF3DViewRenderMode>();
  // Without an entry the render mode keeps its default and no background is made.
  if (entry != nullptr) SetRenderAndBackground(*entry);
}

// Makes the list on first use, so it also works on a view that was not filled yet. The section
// belongs to the list and takes its generation; the returned pointer stays valid as more are
// added.
WPDF3DCrossSection* WPDF3DView::AddCrossSection(double x, double y, double z, double angleA,
                                                double angleB) {
  if (!crossSections) crossSections = MakePart<WPDF3DCrossSections>();
  auto section = std::make_unique<WPDF3DCrossSection>(Document(), Document()->NextObjectNumber(),
                                                      crossSections->Generation());
  section->centre[0] = x;
  section->centre[1] = y;
  section->centre[2] = z;
  section->angleA = angleA * kDegreesPerRadian;
  section->angleB = angleB * kDegreesPerRadian;
  crossSections->sections.push_back(std::move(section));
  return crossSections->sections.back().get();
}

}  // namespace pympdf
