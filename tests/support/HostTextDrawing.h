#pragma once
// Text as a host sets it in the end-to-end tests: the host places the
// characters itself, from the face's advances, then sends the text escapes
// through the port. A vertical line is set in a space turned a quarter
// clockwise, its column running along that space's x axis.

#include <cstdint>
#include <string>
#include <vector>

#include "pympdf/HostFonts.h"
#include "pympdf/HostText.h"
#include "pympdf/PortDriver.h"
#include "support/HostDrawing.h"

namespace pympdf::testing {

// One line: its face family, text, and the start of its baseline in
// inches from the page's centre (a vertical line: the top of its column).
struct HostTextLine {
  std::u16string family;
  std::u16string text;
  double x;
  double y;
  bool vertical = false;
};

// Draws line in black at size (host units) and angle (the text style's
// units); answers what the port answered, or kFailed when the host
// cannot place the text.
inline int32_t DrawHostText(const PortDriver& port, const HostTextLine& line, int32_t size,
                            int32_t angle = 0) {
  static const RUV_FILL kBlack = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(0, 0, 0));
  static const MATRIX kUpright{};
  static const MATRIX kQuarter{{0, 1, 0, -1, 0, 0}};
  const DISPATTRIB attributes = Filled(kBlack);
  CurrentObjectRecord object;
  object.attributes = &attributes;
  object.matrix = line.vertical ? &kQuarter : &kUpright;
  TextStyleRecord style;
  style.face = PymFindFace(line.family);
  style.size = size;
  style.angle = angle;
  const tagPOINT origin =
      line.vertical ? tagPOINT{-In(line.y), In(line.x)} : tagPOINT{In(line.x), In(line.y)};
  std::vector<tagPOINT> positions;
  if (!PymPlaceText(style.face, style.style, size, line.text, origin, positions)) {
    return PortResult::kFailed;
  }
  TextRunRecord run;
  for (const char16_t c : line.text) run.characters.emplace_back(c);
  run.positions = positions.data();
  return port.DrawText(object, style, run);
}

}  // namespace pympdf::testing
