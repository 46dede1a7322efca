#pragma once
// A graphics-state parameter dictionary. Its flags say which groups of
// entries it sets (overprint, halftone, transparency, rendering intent);
// it writes those groups only, in a fixed order. The halftone and soft
// mask it refers to belong to the resource that made it.

#include <cstdint>
#include <string_view>

#include "pdf/object/WPDFObject.h"

namespace pympdf {

class WPDFHalftone;

struct ExtGStateFlags {
  static constexpr uint32_t kOverprint = 1;
  static constexpr uint32_t kHalftone = 2;
  static constexpr uint32_t kTransparency = 4;
  static constexpr uint32_t kRenderingIntent = 8;
};

// What a graphics state sets: the flags and the values of the set groups.
struct ExtGStateValues {
  uint32_t flags = 0;
  bool fillOverprint = false;
  bool strokeOverprint = false;
  uint32_t overprintMode = 0;
  uint32_t renderingIntent = 0;  // 0 perceptual, 1 relative, 2 saturation, 3 absolute
};

class WPDFExtGState : public WPDFObject {
 public:
  WPDFExtGState(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                const ExtGStateValues& values, const WPDFHalftone* halftone,
                const WPDFObject* softMask);

  bool WriteBody(WPDFFile* file) override;

  // Transparency: set on the state after the collection answered it.
  double fillOpacity = 1.0;
  double strokeOpacity = 1.0;
  int32_t blendMode = 0;  // the host lens's merge mode
  bool alphaIsShape = false;

 private:
  ExtGStateValues values_;
  const WPDFHalftone* halftone_;
  const WPDFObject* softMask_;
};

// The /BM name of a host merge mode; an unknown one is "Normal".
std::string_view BlendModeName(int32_t code);
// The /RI name of a rendering intent; an unknown one is "RelativeColorimetric".
std::string_view RenderingIntentName(uint32_t intent);

}  // namespace pympdf
