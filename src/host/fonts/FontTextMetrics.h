#pragma once
// The text metrics of an instance's face, in the instance's units (1000 per
// em unless asked otherwise), y up. The fields are those of the Windows
// OUTLINETEXTMETRICW that the font descriptors and font programs read:
//
//   ascent, descent, lineGap   OS/2 sTypoAscender, sTypoDescender (negative
//                              below the baseline), sTypoLineGap; without
//                              OS/2 the hhea (or Type 1) ascender, descender
//                              and the line height beyond them
//   capHeight, xHeight         OS/2 sCapHeight, sxHeight (version 2 and
//                              later); otherwise the top of the outline of
//                              "H" and of "x", 0 when the face lacks them
//   fontBox                    head xMin, yMax, xMax, yMin as left, top,
//                              right, bottom (top above bottom)
//   italicAngle                post italicAngle in tenths of a degree,
//                              anticlockwise (negative for text leaning
//                              right), rounded to nearest
//   averageCharWidth           OS/2 xAvgCharWidth (0 without OS/2)
//   maxCharWidth               hhea advanceWidthMax
//   weight                     OS/2 usWeightClass (400 without OS/2)
//   pitchAndFamily             tmPitchAndFamily: the family in the high
//                              nibble (0x10 roman, 0x20 swiss, 0x30 modern,
//                              0x40 script, 0x50 decorative, 0 unknown) from
//                              the fixed pitch, the OS/2 sFamilyClass and
//                              the PANOSE classification; the low bits as
//                              Windows sets them for outline fonts: 0x01
//                              variable pitch, 0x02 vector, 0x04 TrueType
//                              (sfnt faces)
//   italic                     1 when OS/2 fsSelection, head macStyle or the
//                              Type 1 font info says italic
//   charSet                    the face's character set (WugGetCharSet)

#include <cstdint>
#include <optional>

#include "host/fonts/PymFntEngine.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

struct FontTextMetrics {
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t lineGap = 0;
  int32_t capHeight = 0;
  int32_t xHeight = 0;
  tagRECT fontBox;
  int32_t italicAngle = 0;
  int32_t averageCharWidth = 0;
  int32_t maxCharWidth = 0;
  int32_t weight = 400;
  uint8_t pitchAndFamily = 0;
  uint8_t italic = 0;
  uint8_t charSet = 0;
  bool operator==(const FontTextMetrics&) const = default;
};

namespace FontPitchAndFamily {
inline constexpr uint8_t kVariablePitch = 0x01;
inline constexpr uint8_t kVector = 0x02;
inline constexpr uint8_t kTrueType = 0x04;
inline constexpr uint8_t kFamilyMask = 0xF0;
inline constexpr uint8_t kDontCare = 0x00;
inline constexpr uint8_t kRoman = 0x10;
inline constexpr uint8_t kSwiss = 0x20;
inline constexpr uint8_t kModern = 0x30;
inline constexpr uint8_t kScript = 0x40;
inline constexpr uint8_t kDecorative = 0x50;
}  // namespace FontPitchAndFamily

namespace TalvoOpenType {
// Holds one metrics record, or none when nothing was read.
using OTMWrapper = std::optional<FontTextMetrics>;
}  // namespace TalvoOpenType

// Fills out and answers nonzero; 0, leaving out empty, without an instance
// or when the face's metrics cannot be read.
int WugGetFontTextMetricsRaw(FontHandle instance, TalvoOpenType::OTMWrapper& out);

}  // namespace pympdf
