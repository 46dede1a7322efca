#pragma once
// A font descriptor: the metrics and flags a reader needs to stand in for
// a font it does not have, taken from the face's outline text metrics at
// 1000 units per em. The descriptor names the font as its /BaseFont does,
// subset tag first.

#include <cstdint>
#include <string>
#include <string_view>

#include "host/fonts/FontTextMetrics.h"
#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFFont;

class WPDFFontDescriptor : public WPDFObject {
 public:
  // The flag bits written in /Flags.
  enum Flag : int32_t {
    kFixedPitch = 1,
    kSerif = 2,
    kSymbolic = 4,
    kScript = 8,
    kNonsymbolic = 32,
    kItalic = 64,
  };

  WPDFFontDescriptor(WPDFFont* font, WPDFFileContext* document, uint32_t objectNumber,
                     std::string_view classLabel, std::u16string_view fontName);

  bool WriteBody(WPDFFile* file) override;
  bool BeginObject(WPDFFile* file) override { return BeginDictionaryObject(file); }
  bool EndObject(WPDFFile* file) override { return EndDictionaryObject(file); }

  // Reads the face's metrics into the fields; false, leaving them, when the
  // face has none.
  bool LoadMetrics();
  // The fields of a metrics record.
  void SetMetrics(const FontTextMetrics& metrics, bool symbolic);
  // The family gives serif, fixed pitch or script; exactly one of
  // symbolic and nonsymbolic is set, nonsymbolic only for a face that is
  // not symbolic and whose character set is one of the alphabetic ones.
  static int32_t FlagsOf(const FontTextMetrics& metrics, bool symbolic);

  int32_t ascent = 0;
  int32_t capHeight = 0;
  int32_t descent = 0;
  int32_t flags = 0;
  tagRECT fontBBox;  // as the metrics give it: left, top, right, bottom
  std::u16string fontName;
  int32_t italicAngle = 0;  // degrees, truncated toward zero
  int32_t stemV = 0;
  int32_t avgWidth = 0;
  int32_t leading = 0;
  int32_t maxWidth = 0;
  int32_t xHeight = 0;

 protected:
  WPDFFont* Font() const { return font_; }

 private:
  WPDFFont* font_;
};

}  // namespace pympdf
