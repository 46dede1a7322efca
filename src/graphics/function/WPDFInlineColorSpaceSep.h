#pragma once
// The Separation array of one colorant, written inline where a DeviceN
// space's colorants dictionary lists it: the colorant's name, its device
// alternate (RGB or CMYK) and a reference to its tint function, which it
// does not own.

#include <string>

#include "graphics/function/WPDFFunction.h"

namespace pympdf {

class WPDFFile;

class WPDFInlineColorSpaceSep {
 public:
  WPDFInlineColorSpaceSep(const WPDFFunction& tintFunction, std::u16string colorantName,
                          bool alternateIsRGB)
      : tintFunction_(tintFunction), name_(std::move(colorantName)), rgb_(alternateIsRGB) {}
  virtual ~WPDFInlineColorSpaceSep() = default;

  // CR LF, "[ /Separation /Name /DeviceCMYK n 0 R ]", CR LF.
  virtual bool Write(WPDFFile* file) const;

  const std::u16string& Name() const { return name_; }

 private:
  const WPDFFunction& tintFunction_;
  std::u16string name_;
  bool rgb_;
};

}  // namespace pympdf
