#pragma once
// The number formats of content-stream operands, in one place: the
// operator writer formats every operand with these, so that a precision is
// chosen once for each kind of number. Each format ends in a blank, after
// which the operator that takes the operands follows; a dash length alone
// leaves the blanks to its array.

#include <string_view>

namespace pympdf::ContentFormat {

// Coordinates and lengths, to a ten-thousandth of a point.
inline constexpr std::string_view kPoint = "%.4f %.4f ";
inline constexpr std::string_view kCurvePoints = "%.4f %.4f %.4f %.4f %.4f %.4f ";
inline constexpr std::string_view kRectangle = "%.4f %.4f %.4f %.4f ";
inline constexpr std::string_view kLineWidth = "%.4f ";
// A matrix: its four linear coefficients finer than its translations.
inline constexpr std::string_view kMatrix = "%.5f %.5f %.5f %.5f %.4f %.4f ";
// The text matrix, every entry to a ten-thousandth.
inline constexpr std::string_view kTextMatrix = "%.4f %.4f %.4f %.4f %.4f %.4f ";
// A font size and a character spacing, in points.
inline constexpr std::string_view kTextLength = "%.4f ";
// A text rendering mode.
inline constexpr std::string_view kRenderingMode = "%d ";
// One glyph id of a glyph string, and one character of a source text.
inline constexpr std::string_view kGlyphId = "%04x";
// One feature setting of a feature mark.
inline constexpr std::string_view kFeaturePair = "%d,%d;";
// Colour components, from 0 to 1.
inline constexpr std::string_view kGray = "%.4f ";
inline constexpr std::string_view kRGB = "%.4f %.4f %.4f ";
inline constexpr std::string_view kCMYK = "%.4f %.4f %.4f %.4f ";
// One component of a colour in a named space: 0 to 1, or Lab's L* 0 to 100
// and a* and b* as they are.
inline constexpr std::string_view kComponent = "%.4f ";
// The host's line cap and line join, as it numbers them.
inline constexpr std::string_view kLineStyle = "%i ";
// The ratio as the host computes it, to every digit it has.
inline constexpr std::string_view kMiterLimit = "%.15f ";
// One length of a dash array; the array puts the blanks between them.
inline constexpr std::string_view kDashLength = "%.2f";

}  // namespace pympdf::ContentFormat
