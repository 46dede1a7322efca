/*
 * Writes a graphics-state dictionary group by group, as the flags choose, and translates the
 * host's numeric codes into PDF names. Opacities, blend mode and the alpha flag are read only when
 * the body is written, so they may be set until then. The halftone and soft mask are borrowed
 * pointers and must live until that point.
 */
#include "graphics/WPDFExtGState.h"

#include <array>
#include <string>
#include <utility>

#include "graphics/WPDFHalftone.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

namespace {

// Codes may share a name, as 2 and 8 do, but each code needs one row only, since the first match
// wins. Keep the array size equal to the rows: a spare element would be code 0 with an empty name,
// and 0 is the default blend mode, which has to fall through to "Normal".
constexpr std::array<std::pair<int32_t, std::string_view>, 9> kBlendModes{{
    {1, "ColorDodge"},
    {2, "Color"},
    {7, "HardLight"},
    {8, "Color"},
    {9, "Multiply"},
    {11, "Lighten"},
    {15, "Hue"},
    {16, "Saturation"},
    {17, "Luminosity"},
}};

std::string_view Boolean(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string_view BlendModeName(int32_t code) {
  for (const auto& [known, name] : kBlendModes)
    if (known == code) return name;
  return "Normal";
}

std::string_view RenderingIntentName(uint32_t intent) {
  switch (intent) {
    case 0:
      return "Perceptual";
    case 2:
      return "Saturation";
    case 3:
      return "AbsoluteColorimetric";
    // Takes 1 as well as everything above 3.
    default:
      return "RelativeColorimetric";
  }
}

WPDFExtGState::WPDFExtGState(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                             const ExtGStateValues& values, const WPDFHalftone* halftone,
                             const WPDFObject* softMask)
    : WPDFObject(document, objectNumber, generation, "WPDFExtGState"),
      values_(values),
      halftone_(halftone),
      softMask_(softMask) {}

bool WPDFExtGState::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  dictionary.Open().Entry("/Type", "/ExtGState");
  // The flags combine: 5 writes the transparency entries and then the overprint ones. A group left
  // out keeps whatever the graphics state already holds.
  const uint32_t flags = values_.flags;
  if (flags & ExtGStateFlags::kHalftone) {
    if (halftone_ != nullptr) dictionary.Reference("/HT", *halftone_);
    else dictionary.Entry("/HT", "/Default");
  }
  if (flags & ExtGStateFlags::kTransparency) {
    // With no mask, /None is written out, because leaving the entry away would keep an earlier
    // mask in force. /Default does the same for the halftone above.
    if (softMask_ != nullptr) dictionary.Reference("/SMask", *softMask_);
    else dictionary.Entry("/SMask", "/None");
    // Lower case is for filling and upper case for stroking, here and in the overprint entries. An
    // opacity of 0.5 is written as 0.500.
    dictionary.Entry("/AIS", Boolean(alphaIsShape))
        .Entry("/ca", FormatText("%.3f", fillOpacity))
        .Entry("/CA", FormatText("%.3f", strokeOpacity))
        .Entry("/BM", "/" + std::string(BlendModeName(blendMode)));
  }
  if (flags & ExtGStateFlags::kOverprint) {
    // The three overprint entries share one line, as readers have long seen them.
    dictionary.Entry("/op", [&](WPDFFile* f) {
      return f->Write(Boolean(values_.fillOverprint)) & f->Write("/OP ") &
             f->Write(Boolean(values_.strokeOverprint)) &
             f->Printf("/OPM %i ", static_cast<int32_t>(values_.overprintMode));
    });
  }
  if (flags & ExtGStateFlags::kRenderingIntent)
    dictionary.Entry("/RI", "/" + std::string(RenderingIntentName(values_.renderingIntent)));
  return dictionary.Close();
}

}  // namespace pympdf
