/*
 * Draws a page's printer's marks with an operator writer that lives only as long as Draw runs. The
 * constructor reads the settings and converts sizes to points; the font, the registration colour
 * space and the texts have to be set before Draw. Draw then calls one helper for each kind of
 * mark, and these reach the stream through writer_, which is null at other times. Whether
 * registration_ is set decides both how SetColor writes a colour and how many scales appear. A
 * failed write makes the result false but does not stop the marks after it.
 */
#include "graphics/WPDFPrepressMarks.h"

#include <array>
#include <string>
#include <vector>

#include "fonts/WPDFFont.h"
#include "fonts/WPDFFontResource.h"
#include "graphics/WPDFMarkingContext.h"
#include "graphics/WPDFOperatorWriter.h"
#include "graphics/color/WPDFColorSpaceSepResource.h"
#include "host/port/ZuvMath.h"
#include "host/text/ZuvString.h"
#include "pdf/document/WPDFPage.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

namespace {

using ZuvMath::ToPoints;

constexpr double kLabelStart = 6.0;
constexpr double kLabelStep = 0.5;
constexpr double kInfoSize = 6.0;

}  // namespace

// When the page boxes take no bleed, b_ is 0 and the marks are measured from the trim edge itself.
WPDFPrepressMarks::WPDFPrepressMarks(const IPDFSettings& settings, int32_t width, int32_t height)
    : crop_(settings.GetCropMarks()),
      registrationMarks_(settings.GetRegistrationMarks()),
      scales_(settings.GetDensitometerScales()),
      fileInformation_(settings.GetFileInformation()),
      convertsSpots_(settings.GetConvertSpotColorTo() != 0),
      w_(ToPoints(width)),
      h_(ToPoints(height)),
      b_(BleedApplies(settings) ? ToPoints(settings.GetBleed()) : 0) {}

bool WPDFPrepressMarks::NeedsFont() const { return scales_ || fileInformation_; }

// Scales alone do not ask for the space; without it they come out as four scales, one per process
// ink.
bool WPDFPrepressMarks::NeedsRegistrationSpace() const {
  return !convertsSpots_ && (crop_ || registrationMarks_ || fileInformation_);
}

bool WPDFPrepressMarks::Draw(WPDFMarkingContext& stream) {
  WPDFOperatorWriter writer(stream);
  // The helpers use this pointer to a local object, so it is cleared again before Draw returns.
  // The line width and colours set here remain in the stream's graphics state, as nothing saves or
  // restores it.
  writer_ = &writer;
  bool ok = writer.SetLineWidth(kLineWidth);
  if (crop_) ok &= DrawCropMarks();
  const double d = kTargetDistance, b = b_, w = w_, h = h_;
  if (registrationMarks_) {
    // The bleed moves the targets sideways only. With w 600, h 800 and b 10, they stand at x -25
    // and 625, the normal ones at y -15 and 815 and the inverted ones at 15 and 785.
    const double left = -(d + b), right = w + b + d;
    for (const auto& [x, y] : {std::array{left, -d}, std::array{left, h + d},
                               std::array{right, h + d}, std::array{right, -d}})
      ok &= DrawRegistrationTarget(x, y, Target::kNormal);
    for (const auto& [x, y] : {std::array{left, d}, std::array{left, h - d},
                               std::array{right, h - d}, std::array{right, d}})
      ok &= DrawRegistrationTarget(x, y, Target::kInverted);
  }
  if (scales_) {
    const double p = kPatch;
    // The registration colour prints on every plate, so one scale is enough. Otherwise each
    // process ink gets its own, two on either side. A scale is 7 * 21 = 147 points tall, so with h
    // 800 the upper ones start at 800 - 30 - 147 = 623 and end 30 below the top edge.
    if (registration_ != nullptr) {
      ok &= DrawDensitometerScale(w + b + d, 2 * d, Ink::kRegistration);
    } else {
      ok &= DrawDensitometerScale(-(d + b) - p, 2 * d, Ink::kCyan);
      ok &= DrawDensitometerScale(-(d + b) - p, h - 2 * d - 7 * p, Ink::kMagenta);
      ok &= DrawDensitometerScale(w + b + d, h - 2 * d - 7 * p, Ink::kYellow);
      ok &= DrawDensitometerScale(w + b + d, 2 * d, Ink::kBlack);
    }
  }
  if (fileInformation_) ok &= DrawFileInformation(0, -b);
  writer_ = nullptr;
  return ok;
}

bool WPDFPrepressMarks::SetColor(double tint, Ink ink, bool fill) {
  // The Separation space has a single component, so the tint is all that is written and ink plays
  // no part.
  if (registration_ != nullptr) {
    const std::string name = ZuvPlatform::ToUtf8(registration_->Name());
    const double components[] = {tint};
    return writer_->SetColorInSpace(name, components, WPDFOperatorWriter::ColorOperator::kSCN,
                                    fill);
  }
  std::array<double, 4> cmyk{};
  // The first four Ink values serve as indices in CMYK order, so reordering the enum would change
  // the plates. kRegistration lies past the array's end and has to be handled first. A tint of
  // 0.25 in magenta gives 0 0.25 0 0, and in registration 0.25 four times.
  if (ink == Ink::kRegistration) cmyk.fill(tint);
  else cmyk[static_cast<size_t>(ink)] = tint;
  return fill ? writer_->SetCMYKFill(cmyk[0], cmyk[1], cmyk[2], cmyk[3])
              : writer_->SetCMYKStroke(cmyk[0], cmyk[1], cmyk[2], cmyk[3]);
}

bool WPDFPrepressMarks::DrawCropMarks() {
  bool ok = SetColor(1, Ink::kRegistration, false);
  const double b = b_, w = w_, h = h_;
  // Both distances count from the bleed: with b 10, the lower left horizontal mark runs from x -22
  // to -46 at y 0.
  const double near = kCropOffset, far = kCropOffset + kCropLength;
  // Each corner: a horizontal stroke level with the trim edge, then a
  // vertical one, both starting outside the bleed.
  const double strokes[8][4] = {
      {-b - near, 0, -b - far, 0},       {0, -b - near, 0, -b - far},
      {-b - near, h, -b - far, h},       {0, h + b + near, 0, h + b + far},
      {w + b + near, h, w + b + far, h}, {w, h + b + near, w, h + b + far},
      {w + b + near, 0, w + b + far, 0}, {w, -b - near, w, -b - far},
  };
  for (const auto& stroke : strokes) {
    ok &= writer_->MoveTo(stroke[0], stroke[1]);
    ok &= writer_->LineTo(stroke[2], stroke[3]);
    ok &= writer_->Paint(PathPaint::kStroke, FillRule::kNonZero);
  }
  return ok;
}

bool WPDFPrepressMarks::DrawRegistrationTarget(double x, double y, Target target) {
  const bool inverted = target == Target::kInverted;
  // The stroke colour also draws the cross hairs, so they are ink on a paper disc for a normal
  // target and paper on a solid disc for an inverted one.
  bool ok = SetColor(inverted ? 0 : 1, Ink::kRegistration, false);
  ok &= SetColor(inverted ? 1 : 0, Ink::kRegistration, true);
  // A circle of radius 5 from four curves.
  constexpr double r = 5, c = 2.5;
  // The curves run clockwise from the top, each starting where the last one ended, so the fourth
  // closes the outline.
  ok &= writer_->MoveTo(x, y + r);
  ok &= writer_->CurveTo(x + c, y + r, x + r, y + c, x + r, y);
  ok &= writer_->CurveTo(x + r, y - c, x + c, y - r, x, y - r);
  ok &= writer_->CurveTo(x - c, y - r, x - r, y - c, x - r, y);
  ok &= writer_->CurveTo(x - r, y + c, x - c, y + r, x, y + r);
  ok &= writer_->Paint(PathPaint::kFillStroke, FillRule::kNonZero);
  // Cross hairs 16 points long.
  ok &= writer_->MoveTo(x - 8, y) & writer_->LineTo(x + 8, y);
  ok &= writer_->Paint(PathPaint::kStroke, FillRule::kNonZero);
  ok &= writer_->MoveTo(x, y - 8) & writer_->LineTo(x, y + 8);
  ok &= writer_->Paint(PathPaint::kStroke, FillRule::kNonZero);
  return ok;
}

bool WPDFPrepressMarks::DrawDensitometerScale(double x, double y, Ink ink) {
  // Without the space, a registration scale is refused; Draw asks for one only when the space is
  // set.
  if (ink == Ink::kRegistration && registration_ == nullptr) return false;
  bool ok = true;
  const double p = kPatch;
  for (size_t i = 0; i < std::size(kTints); ++i) {
    const int tint = kTints[i];
    // Patches stack upwards from y: the fourth, for 50 percent, starts at y + 63.
    const double y0 = y + static_cast<double>(i) * p, y1 = y0 + p;
    // Light patches get an outline in full ink, dark ones none.
    ok &= SetColor(tint <= 50 ? 1 : 0, ink, false);
    // The fill is set anew for each patch because the label of the previous one changed it.
    // Dividing by 100.0 keeps the fraction, 25 giving 0.25, where whole-number division would give
    // 0.
    ok &= SetColor(tint / 100.0, ink, true);
    ok &= writer_->MoveTo(x, y0) & writer_->LineTo(x, y1) & writer_->LineTo(x + p, y1) &
          writer_->LineTo(x + p, y0);
    ok &= writer_->Paint(PathPaint::kCloseFillStroke, FillRule::kNonZero);
    // The middle patch speaks for itself; labels stand out from their
    // patch in ink or in paper.
    if (tint == 50 || font_ == nullptr || font_->Font() == nullptr) continue;
    ok &= SetColor(tint < 50 ? 1 : 0, ink, true);
    const std::string digits = std::to_string(tint);
    // Decimal digits are ASCII, so each char widens directly to one UTF-16 unit.
    const std::u16string label(digits.begin(), digits.end());
    ok &= DrawText(label, LabelSize(label), x + 2, y0 + 2);
  }
  return ok;
}

// The font is used without a check, so callers make sure it exists. An advance of 4000 is 24
// points wide at size 6 and 22 at 5.5, and fits the 21-point patch at size 5 with 20. The size
// never falls below 0.5, even if the text is still too wide.
double WPDFPrepressMarks::LabelSize(std::u16string_view text) {
  WPDFFont& font = *font_->Font();
  std::vector<CGlbChar> glyphs;
  font.MapTextToGlyphs(text, glyphs);
  double advance = 0;  // at 1000 units per em
  for (const CGlbChar glyph : glyphs) advance += font.GetGlyphWidth(glyph);
  double size = kLabelStart;
  while (size > kLabelStep && advance * size / 1000 >= kPatch) size -= kLabelStep;
  return size;
}

bool WPDFPrepressMarks::DrawText(std::u16string_view text, double size, double x, double y) {
  WPDFFont& font = *font_->Font();
  std::vector<CGlbChar> glyphs;
  font.MapTextToGlyphs(text, glyphs);
  std::vector<uint16_t> ids;
  ids.reserve(glyphs.size());
  // A glyph without the index flag is written as glyph 0, so it still takes its place in the
  // string.
  for (const CGlbChar glyph : glyphs) ids.push_back(glyph.GetGlyphIndexFlag() ? glyph.Code() : 0);
  bool ok = writer_->BeginText();
  ok &= writer_->SetFont(ZuvPlatform::ToUtf8(font_->Name()), size);
  // A new text object starts at the origin, so this relative move places the text at x, y itself.
  ok &= writer_->MoveText(x, y);
  // The rendering mode outlasts a text object, so plain filling is set here in case earlier
  // content left another mode.
  ok &= writer_->SetRenderingMode(0);
  ok &= writer_->ShowGlyphs(ids, TextShow::kShow);
  return ok & writer_->EndText();
}

bool WPDFPrepressMarks::DrawFileInformation(double x, double y) {
  // A missing font leaves the lines out without counting as a failure.
  if (font_ == nullptr || font_->Font() == nullptr) return true;
  bool ok = SetColor(1, Ink::kRegistration, true);
  // Both lines keep the fixed size however long they are. With y at -b and a bleed of 10, their
  // baselines lie at -32 and -42.
  ok &= DrawText(fileName, kInfoSize, x + 12, y - 22);
  ok &= DrawText(dateAndTime, kInfoSize, x + 12, y - 32);
  return ok;
}

}  // namespace pympdf
