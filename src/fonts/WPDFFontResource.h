#pragma once
// The entry of a resource dictionary that names one font (/F12, /Helv) and
// owns the font object it refers to. A font resource is asked for either
// by a host face and style or by the name of one of the fourteen standard
// fonts; two resources are the same when they name the same standard font,
// or else the same face in the same style. Its object number is reserved
// when the resource is named, before the font exists, so that a face font's
// name shows the number of the object it names; the standard fonts have
// fixed names. A resource makes its font once; one whose font cannot be
// made writes nothing and is dropped by its collection.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "pdf/document/WPDFResource.h"

namespace pympdf {

class WPDFFont;

class WPDFFontResource : public WPDFResource {
 public:
  static constexpr int32_t kNoFace = -1;

  // What a standard font name says: the family before its first "-" and
  // the style its suffix spells (Bold, Oblique or Italic).
  struct StandardNameParts {
    std::u16string_view family;
    uint32_t style = 0;
  };
  static StandardNameParts SplitStandardName(std::u16string_view baseFontName);
  // The fixed resource name of a standard font ("/Helv" for Helvetica);
  // empty for every other name. Case counts.
  static std::u16string_view FixedResourceName(std::u16string_view baseFontName);

  WPDFFontResource(WPDFFileContext* document, std::u16string_view baseFontName, int32_t face,
                   uint32_t style);
  ~WPDFFontResource() override;

  // The name and the font's reference; nothing without a font.
  bool WriteEntry(WPDFFile* file) override;
  // The font object, unless linearizing; false without a font.
  bool WriteObject(WPDFFile* file) override;
  // The collection's creation step: the font.
  bool CreateObject() override { return CreateFont(); }
  bool IsSameKind(const WPDFResource& other) const override;
  void AssignName() override;

  // Makes the font once; false when it cannot be made.
  bool CreateFont();
  // Face and style from the standard name: the installed face of the
  // name's family, or none.
  void ResolveFace();

  const std::u16string& BaseFontName() const { return baseFontName_; }
  int32_t Face() const { return face_; }
  uint32_t Style() const { return style_; }
  WPDFFont* Font() const { return font_.get(); }
  uint32_t FontObjectNumber() const { return objectNumber_; }

 private:
  std::u16string baseFontName_;
  int32_t face_;
  uint32_t style_;
  std::unique_ptr<WPDFFont> font_;
  uint32_t objectNumber_ = 0;
  uint32_t generation_ = 0;
};

// The standard font of a face family in a style ("Times" bold: Times-Bold);
// empty for a family outside Helvetica, Courier, Times, Symbol and
// ZapfDingbats.
std::u16string GetStandardFontName(std::u16string_view family, uint32_t style);

}  // namespace pympdf
