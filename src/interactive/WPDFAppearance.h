#pragma once
// The appearance stream of a form widget: a form XObject whose box is the
// widget's size in points, with its lower left corner at the origin. Check
// boxes and radio buttons share a few of them through the interactive
// form; other fields own theirs. Its content is written as text by its
// maker once it is prepared.

#include <cstdint>
#include <memory>
#include <string_view>

#include "graphics/WPDFForm.h"

namespace pympdf {

class WPDFAppearance : public WPDFForm {
 public:
  // width and height in points; their signs do not matter.
  WPDFAppearance(WPDFContentContext* document, uint32_t objectNumber, int32_t width,
                 int32_t height);

 protected:
  // /BBox.
  bool WriteKindEntries(WPDFFile* file) override;
};

// Makes an appearance stream of the next object number with the content,
// and names the standard font (without a face; empty for none) in its
// resources. A stream that cannot be prepared is not kept; one whose
// content or font failed is kept in slot all the same. False when any
// step failed.
bool MakeAppearance(WPDFContentContext* document, int32_t width, int32_t height,
                    std::string_view content, std::u16string_view font,
                    std::unique_ptr<WPDFAppearance>& slot);

}  // namespace pympdf
