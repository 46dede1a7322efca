#pragma once
// The parts a 3D view refers to, each an indirect object of its own: the
// projection, the lighting scheme, the render mode, the background, the
// nodes and the list of cross sections. Each is filled once by the view's
// set-up and never changed. The dictionaries open only after a good object
// header; the cross-section list is an array object that writes its cross
// sections after itself.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/object/WPDFObject.h"

namespace pympdf {

// Views keep their angles in degrees.
inline constexpr double kDegreesPerRadian = 57.29577951308232;

class WPDF3DDictionaryPart : public WPDFObject {
 public:
  using WPDFObject::WPDFObject;
  bool BeginObject(WPDFFile* file) override;
  bool EndObject(WPDFFile* file) override { return EndDictionaryObject(file); }
};

class WPDF3DViewProjection : public WPDF3DDictionaryPart {
 public:
  WPDF3DViewProjection(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation)
      : WPDF3DDictionaryPart(document, objectNumber, generation, "WPDF3DViewProjection") {}
  // Radians, written in degrees to one place.
  void SetPerspective(double fieldOfView);
  void SetOrthographic(double scale);
  bool WriteBody(WPDFFile* file) override;
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

class WPDF3DViewLightingScheme : public WPDF3DDictionaryPart {
 public:
  WPDF3DViewLightingScheme(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation)
      : WPDF3DDictionaryPart(document, objectNumber, generation, "WPDF3DViewLightingScheme") {}
  bool WriteBody(WPDFFile* file) override;

 private:
  std::string scheme_ = "/CAD";
};

class WPDF3DViewRenderMode : public WPDF3DDictionaryPart {
 public:
  WPDF3DViewRenderMode(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation)
      : WPDF3DDictionaryPart(document, objectNumber, generation, "WPDF3DViewRenderMode") {}
  bool WriteBody(WPDFFile* file) override;
  // "/Solid", "/SolidOutline", "/Illustration" or "/Wireframe".
  std::string mode = "/Solid";
};

class WPDF3DViewBackground : public WPDF3DDictionaryPart {
 public:
  WPDF3DViewBackground(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation)
      : WPDF3DDictionaryPart(document, objectNumber, generation, "WPDF3DViewBackground") {}
  void SetColor(double red, double green, double blue);
  bool WriteBody(WPDFFile* file) override;

 private:
  std::string text_;
};

class WPDF3DNode : public WPDF3DDictionaryPart {
 public:
  WPDF3DNode(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation)
      : WPDF3DDictionaryPart(document, objectNumber, generation, "WPDF3DNode") {}
  // A node without a name is written with its /Type alone and answers
  // false.
  bool WriteBody(WPDFFile* file) override;

  std::string name;  // 8-bit text; what follows a NUL is not part of it
  double opacity = 1.0;
  bool visible = true;
  std::array<double, 12> matrix{};
};

class WPDF3DCrossSection : public WPDF3DDictionaryPart {
 public:
  WPDF3DCrossSection(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation)
      : WPDF3DDictionaryPart(document, objectNumber, generation, "WPDF3DCrossSection") {}
  bool WriteBody(WPDFFile* file) override;

  double centre[3] = {};
  double angleA = 0;  // degrees
  double angleB = 0;
  double planeOpacity = 0.5;
  bool intersectionVisible = true;
};

class WPDF3DCrossSections : public WPDFObject {
 public:
  WPDF3DCrossSections(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation)
      : WPDFObject(document, objectNumber, generation, "WPDF3DCrossSections") {}
  bool BeginObject(WPDFFile* file) override;
  bool WriteBody(WPDFFile* file) override;
  bool EndObject(WPDFFile* file) override;

  std::vector<std::unique_ptr<WPDF3DCrossSection>> sections;
};

// The owned objects of a 3D object, each written whole; a failure latches
// in the file, so the owner's own answer does not take it in.
template <typename Owned>
void WriteOwned(WPDFFile* file, const Owned& object) {
  if (object) object->WriteIndirectObject(file);
}

}  // namespace pympdf
