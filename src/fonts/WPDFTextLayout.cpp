/*
 * Turns the host's text runs into PDF text operators. SetCurrentObject and then SetFont fix the
 * matrices and the font run, AddText places glyphs and sorts them into lines, and WriteText walks
 * a line and writes it through StartFontRun, PositionText and ShowGlyphs. These share state, which
 * mirrors what a reader holds after the operators written so far, so that a font or spacing
 * already in force is not written again. BeginPage has to come first, because without a target no
 * font resource is found.
 */
#include "fonts/WPDFTextLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <span>

#include "fonts/CharacterPlacement.h"
#include "fonts/FontEngineInstance.h"
#include "fonts/WPDFFont.h"
#include "fonts/WPDFFontResource.h"
#include "graphics/WPDFMarkingContext.h"
#include "host/fonts/CharacterMap.h"
#include "host/fonts/FontStyle.h"
#include "host/fonts/GlyphClusters.h"
#include "host/fonts/WugFace.h"
#include "host/port/ZuvMath.h"
#include "host/port/ZuvMatrix.h"
#include "host/text/ZuvString.h"
#include "pdf/document/WPDFResources.h"
#include "pympdf/EscapeCodes.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

namespace {

using ZuvMath::kHostUnitsPerInch;
using ZuvMath::kPointsPerInch;

// A quarter turn is 90 degrees, so angles count in millionths of a degree.
constexpr int32_t kQuarterTurn = 90000000;
// Moves and pen offsets closer than this are the same; lines that already
// follow from the advances share one glyph string.
constexpr double kSamePosition = 0.005;
constexpr double kSameString = 0.05;
// A character that is itself a glyph id stands for an unknown character.
constexpr uint16_t kUnknownCharacter = 0x003F;

double ToPoints(double hostUnits) { return hostUnits / kHostUnitsPerInch * kPointsPerInch; }
double ToHost(double points) { return points / kPointsPerInch * kHostUnitsPerInch; }

// To a number of decimals, the way the operators' operands are kept: half
// up, then toward zero, so a negative value loses less than a positive one.
double Rounded(double v, double decimals) {
  if (v == 0.0) return 0.0;
  const double scale = std::pow(10.0, decimals);
  return std::trunc(v * scale + 0.5) / scale;
}
// R4(1.23456) is 1.2346 but R4(-1.23456) is -1.2345, because -12345.6 + 0.5 is cut to -12345.
double R4(double v) { return Rounded(v, 4.0); }
double R3(double v) { return Rounded(v, 3.0); }

// Toward zero, held to the 32-bit range, so that no coordinate of a page,
// however far out, is undefined.
int32_t Truncated(double v) {
  if (!(v > INT32_MIN)) return INT32_MIN;  // NaN too
  if (!(v < INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(v);
}

// Halves go away from zero, unlike in Rounded: 2.5 gives 3 and -2.5 gives -3.
int32_t Nearest(double v) { return Truncated(v >= 0 ? v + 0.5 : v - 0.5); }

tagPOINT ApplyNearest(const MATRIX& m, double x, double y) {
  ZuvMath::TransformPoint(m, x, y);
  return {Nearest(x), Nearest(y)};
}

uint16_t GlyphIdOf(CGlbChar glyph) { return glyph.GetGlyphIndexFlag() ? glyph.Code() : 0; }

bool IsHighSurrogate(uint16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A font size or advance in host units: width at 1000 units per em times
// a size, in 64 bits, since the product of two 32-bit values need not fit.
int64_t Advance(int32_t width, int32_t size) { return static_cast<int64_t>(width) * size / 1000; }

// Holds a value at the end of the range instead of letting the cast wrap it to the other side of
// the page.
int32_t ClampedHost(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// Clears textObjectOpen so that the first font run of the page opens a text object of its own. The
// font runs and lines are not touched here.
void WPDFTextLayout::BeginPage(WPDFMarkingContext* pageContent) {
  target = pageContent;
  textObjectOpen = 0;
  ResetState();
  savedStates.clear();
  // The host's records of an earlier page are gone.
  objectAttributes = nullptr;
  objectBounds = nullptr;
  hostTextMatrix = nullptr;
}

// Asks the page's resources by adding the font, so a font becomes known to the current target
// whenever a run needs it. A resource that has no font counts as none.
WPDFFontResource* WPDFTextLayout::FontResourceOf(const WPDFFontRun& run) const {
  // A face id below 0 names no face, and no standard font either.
  if (run.face < 0 || target == nullptr || target->Resources() == nullptr) return nullptr;
  WPDFFontResource* resource = target->Resources()->AddFont(run.face, run.style);
  return resource != nullptr && resource->Font() != nullptr ? resource : nullptr;
}

bool WPDFTextLayout::RoundtripFeatures() const {
  return target != nullptr && target->Document()->Settings().GetRoundtripOTFeatures();
}

int32_t WPDFTextLayout::SetFont(const TextStyleRecord& record) {
  WPDFFontRun run;
  run.angle = record.angle;
  run.face = record.face;
  run.style = record.style & FontStyle::kMask;
  run.size = record.size;
  run.features = record.features;
  const WPDFFontResource* resource = FontResourceOf(run);
  if (resource == nullptr) return PortResult::kFailed;
  WUGFACE face;
  // A leading @ in the face name marks the host's vertical variant of a font. A font converted to
  // CFF is laid out horizontally all the same.
  run.vertical = !resource->Font()->cffConversion && WugGetFace(run.face, face) != 0 &&
                 face.name.starts_with(u'@');
  if (run.vertical) {
    // Only the linear part is turned; the object's translation is copied in unturned, so the
    // column stays where the object is. This reads objectLinear, so the current object has to be
    // set before the font.
    verticalLinear = ZuvMath::RotateMatrix(objectLinear, kQuarterTurn);
    verticalMatrix = verticalLinear;
    verticalMatrix.m[2] = objectMatrix.m[2];
    verticalMatrix.m[5] = objectMatrix.m[5];
  }
  // Equal runs share one record, which lets WriteText detect a font change by comparing pointers.
  // The records are held by unique_ptr because glyph runs keep their addresses while this vector
  // grows.
  const auto equal = std::ranges::find_if(fontRuns, [&](const auto& r) { return *r == run; });
  if (equal != fontRuns.end()) {
    currentFontRun = equal->get();
  } else {
    fontRuns.push_back(std::make_unique<WPDFFontRun>(std::move(run)));
    currentFontRun = fontRuns.back().get();
  }
  return PortResult::kDone;
}

// True with no characters means there was nothing to collect; false means the clusters could not
// be resolved.
bool WPDFTextLayout::CollectClusterChars(const TextRunRecord& record,
                                         std::vector<CGlbChar>& chars) const {
  chars.clear();
  const std::vector<CGlbChar>& characters = record.characters;
  if (!RoundtripFeatures() || record.clusters.empty() || characters.empty() ||
      !characters.front().GetGlyphIndexFlag() || record.positions == nullptr)
    return true;
  // The record must hold one position for each character.
  const std::span<const tagPOINT> positions(record.positions, characters.size());
  const bool wholeText = record.clusters.front() != nullptr &&
                         record.clusters.front()->GetKind() == IZuvGlyphCluster::kWholeText;
  const auto n = static_cast<int32_t>(characters.size());
  std::vector<CGlbChar> found;
  std::vector<tagPOINT> points;
  for (int32_t i = 0; i < n;) {
    // A whole-text cluster is always asked from index 0; otherwise the clusters run parallel to
    // the characters and the search starts at i.
    const size_t from = wholeText ? 0 : static_cast<size_t>(i);
    int32_t taken = 0;
    if (from < record.clusters.size())
      taken = WugGetGlbCharsFromGlyphClusters(std::span(record.clusters).subspan(from),
                                              positions.subspan(from), n - i, found, points, true,
                                              currentFontRun->size, currentFontRun->angle);
    // Without progress the loop would never end. The partial result is dropped as well, since its
    // characters could no longer be paired with all the glyphs.
    if (taken <= 0) {
      chars.clear();
      return false;
    }
    chars.insert(chars.end(), found.begin(), found.end());
    // Moves on by the characters taken from the record, which need not equal the number found.
    i += taken;
  }
  return true;
}

// Works in three steps: characters become positioned glyphs, the positions go into text space, and
// each glyph is paired with its source characters and sorted into a line. Nothing is written to
// the page yet.
int32_t WPDFTextLayout::AddText(const TextRunRecord& record) {
  if (currentFontRun == nullptr) return PortResult::kFailed;
  const WPDFFontRun& run = *currentFontRun;
  WPDFFontResource* resource = FontResourceOf(run);
  if (resource == nullptr) return PortResult::kFailed;
  const std::vector<CGlbChar>& characters = record.characters;
  if (characters.empty()) return PortResult::kDone;
  if (record.positions == nullptr) return PortResult::kMissingArgument;
  WPDFFont& font = *resource->Font();

  std::vector<CGlbChar> sources;
  // The result is not needed: on failure sources is empty and the text is laid out without its
  // source characters.
  CollectClusterChars(record, sources);

  // Glyphs and their positions, in the object's space; a character's later
  // glyphs follow its first by the advances of the glyphs before them.
  std::vector<CGlbChar> glyphs;
  std::vector<tagPOINT> positions;
  for (size_t i = 0; i < characters.size(); ++i) {
    const tagPOINT at = record.positions[i];
    // A glyph id passes straight through; it is marked as used later, in ShowGlyphs.
    if (characters[i].GetGlyphIndexFlag()) {
      glyphs.push_back(characters[i]);
      positions.push_back(at);
      continue;
    }
    char16_t text[2] = {static_cast<char16_t>(characters[i].Code()), 0};
    size_t length = 1;
    // A surrogate pair is placed as one text of two units, and ++i consumes the second, whose own
    // position is ignored. An unpaired surrogate is placed as a single unit.
    if (IsHighSurrogate(text[0]) && i + 1 < characters.size() &&
        !characters[i + 1].GetGlyphIndexFlag() && IsLowSurrogate(characters[i + 1].Code())) {
      text[1] = static_cast<char16_t>(characters[++i].Code());
      length = 2;
    }
    const FontEngineInstance instance(font.face, font.style);
    CharacterPlacement placement(length);
    tagPOINT next = at;
    for (const uint16_t id :
         placement.Place(instance.get(), std::u16string_view(text, length), font.codePage)) {
      const CGlbChar glyph = CGlbChar::Glyph(id);
      glyphs.push_back(glyph);
      font.UseGlyph(id);
      positions.push_back(next);
      // A glyph of width 500 at size 240 moves the next one on by 120 host units.
      next.x = ClampedHost(next.x + Advance(font.GetGlyphWidth(glyph), run.size));
    }
  }

  // Into text space.
  MATRIX back;
  const MATRIX& linear = run.vertical ? verticalLinear : objectLinear;
  // A matrix that cannot be inverted, such as one scaling to zero, ends the call before any glyph
  // reaches a line.
  if (!ZuvMath::Invert(linear, back)) return PortResult::kFailed;
  // For vertical text this takes out the quarter turn that SetFont put into verticalMatrix, while
  // back still undoes it, so the points end up in the turned frame.
  const MATRIX there =
      run.vertical
          ? ZuvMath::Multiply(ZuvMath::RotateMatrix(MATRIX{}, -kQuarterTurn), verticalMatrix)
          : objectMatrix;
  // Leaves the object's translation in the positions but takes its linear part out, since
  // PositionText applies that part again. With an identity linear part and a translation of (100,
  // 200), the point (10, 0) becomes (110, 200).
  const MATRIX toText = ZuvMath::Multiply(there, back);
  for (tagPOINT& p : positions) p = ZuvMath::TransformPoint(toText, p);

  for (size_t k = 0; k < glyphs.size(); ++k) {
    WPDFGlyphRun glyphRun{glyphs[k], positions[k], {}, currentFontRun};
    // With three sources and two glyphs, the first glyph gets one source and the last gets two.
    // With fewer sources than glyphs, the later glyphs carry none.
    if (k < sources.size()) glyphRun.sourceChars.push_back(sources[k]);
    // Characters beyond the glyphs go with the last glyph.
    if (k + 1 == glyphs.size() && sources.size() > glyphs.size())
      glyphRun.sourceChars.insert(glyphRun.sourceChars.end(), sources.begin() + glyphs.size(),
                                  sources.end());
    // Has to read the glyph run before InsertRun moves it away.
    if (pendingLink) WidenPendingLink(font, glyphRun, run.size);
    InsertRun(std::move(glyphRun), run.vertical);
  }
  return PortResult::kDone;
}

// Grows the link's rectangle in text space, where y rises, so top takes the larger value and
// bottom the smaller. A glyph of width 500 and size 240 at (100, 50) covers x from 100 to 220 and
// y from 50 to 290. The right edge is rounded up so that the glyph is fully covered.
void WPDFTextLayout::WidenPendingLink(WPDFFont& font, const WPDFGlyphRun& run, int32_t size) {
  const int32_t x0 = run.position.x;
  const int64_t width = static_cast<int64_t>(size) * font.GetGlyphWidth(run.glyph);
  const int32_t x1 = ClampedHost(static_cast<int64_t>(std::ceil(width / 1000.0)) + x0);
  const int32_t top = ClampedHost(static_cast<int64_t>(run.position.y) + size);
  const int32_t bottom = run.position.y;
  tagRECT& r = pendingLinkRect;
  // An empty rectangle means no glyph yet; joining with it would stretch the link to the origin.
  if (r == tagRECT{}) {
    r = {x0, top, x1, bottom};
    return;
  }
  r.left = std::min(r.left, x0);
  r.top = std::max(r.top, top);
  r.right = std::max(r.right, x1);
  r.bottom = std::min(r.bottom, bottom);
}

// Keeps lines in falling order of baseline, top line first, or rightmost column first for vertical
// text. The first line within kLineTolerance takes the run, and its baseline stays that of its
// first run, so it does not drift as runs join.
void WPDFTextLayout::InsertRun(WPDFGlyphRun run, bool vertical) {
  const int32_t c = vertical ? run.position.x : run.position.y;
  for (auto line = lines.begin(); line != lines.end(); ++line) {
    // The difference is taken in 64 bits, since two 32-bit values can lie further apart than 32
    // bits hold.
    if (std::abs(static_cast<int64_t>(line->baseline) - c) <= kLineTolerance) {
      MergeRunIntoLine(*line, std::move(run), vertical);
      return;
    }
    // The first line below the run marks the place; inserting before it keeps the order.
    if (line->baseline < c) {
      lines.insert(line, WPDFTextLine{c, {}})->runs.push_back(std::move(run));
      return;
    }
  }
  lines.push_back(WPDFTextLine{c, {}});
  lines.back().runs.push_back(std::move(run));
}

void WPDFTextLayout::MergeRunIntoLine(WPDFTextLine& line, WPDFGlyphRun run, bool vertical) {
  // Left to right, or down a vertical column; ties in order of arrival.
  const auto along = [vertical](const WPDFGlyphRun& r) {
    // y falls down a column, so it is negated to rise along the text; the 64 bits matter because
    // INT32_MIN has no 32-bit negative.
    return vertical ? -static_cast<int64_t>(r.position.y) : r.position.x;
  };
  if (line.runs.empty()) line.baseline = vertical ? run.position.x : run.position.y;
  const int64_t at = along(run);
  const auto after =
      std::ranges::find_if(line.runs, [&](const WPDFGlyphRun& r) { return along(r) > at; });
  line.runs.insert(after, std::move(run));
}

// A PDF text object starts with identity text matrices, so the mirrored ones are reset with it.
// Font, size and spacing outlive text objects and are left alone. While one is open, a call does
// nothing.
bool WPDFTextLayout::BeginText() {
  if (textObjectOpen) return true;
  state.lineMatrix = MATRIX{};
  baseTextMatrix = MATRIX{};
  textObjectOpen = 1;
  return WPDFOperatorWriter(*target).BeginText();
}

// Measures from the line start last written to the glyph, so two results can be compared only
// while lineMatrix is unchanged.
double WPDFTextLayout::PenOffset(const WPDFGlyphRun& run) const {
  // Vertical glyphs take their moves from their own positioning each (see
  // WriteText), so only the horizontal offset counts here.
  const tagRECT& origin = target->Origin();
  const int32_t offset = Truncated((static_cast<double>(run.position.x) - origin.left) -
                                   ToHost(state.lineMatrix.m[2]));
  return R4(ToPoints(offset));
}

// Collects glyphs in buffer for as long as one string can show them. expected is where a reader's
// pen will stand and actual is where the glyph belongs; when they part, the buffer is shown and a
// new position written.
bool WPDFTextLayout::WriteText(const WPDFTextLine& line) {
  if (target == nullptr) return false;
  // A copy, because vertical glyphs are shifted below and the line must keep its own positions.
  std::vector<WPDFGlyphRun> runs = line.runs;
  std::vector<WPDFGlyphRun> buffer;
  TextShow op = TextShow::kShow;
  double expected = 0.0;
  bool runShown = false;  // a glyph of the active font run is in this line's output
  const WPDFFontRun* active = nullptr;
  bool ok = true;
  for (WPDFGlyphRun& r : runs) {
    bool justPositioned = false;
    if (r.fontRun != active) {
      active = r.fontRun;
      // This outlasts the call: a later AddText uses the last run written here until SetFont
      // chooses another.
      currentFontRun = active;
      if (!buffer.empty()) {
        // Shown before StartFontRun, which changes state.font; otherwise these glyphs would come
        // out in the new font.
        ok &= ShowGlyphs(buffer, op);
        op = TextShow::kShow;
        runShown = false;
      }
      ok &= StartFontRun(r, op);
      expected = PenOffset(r);
      justPositioned = true;
    } else if (vertical && state.font != nullptr && state.font->Font() != nullptr) {
      const int32_t w = state.font->Font()->GetGlyphWidth(r.glyph);
      // Shifts the glyph right by half its width: width 880 at 10 points is 8.8 points, so 4.4.
      // StartFontRun does this for the first glyph of a run, and this branch for the others.
      r.position.x = Truncated(r.position.x + Truncated(w * state.fontSize / 1000 / kPointsPerInch *
                                                        kHostUnitsPerInch * 0.5));
    }
    const double actual = PenOffset(r);
    // A glyph of width 500 at 12 points moves expected on by 6 points plus the character spacing.
    // A next glyph at 6.03 stays in the string, one at 6.2 is positioned anew.
    const double diff = expected - actual;
    expected = actual;
    // Rotated text is placed glyph by glyph, and so is vertical text: a
    // reader advances a vertical glyph by the font's vertical metrics,
    // which need not be the host's.
    const bool ownPosition = (active->angle != 0 || vertical) && runShown && !justPositioned;
    if (std::abs(diff) > kSameString || ownPosition) {
      // The waiting glyphs go out first, because PositionText moves the line start and replaces
      // op.
      ok &= ShowGlyphs(buffer, op);
      ok &= PositionText(vertical ? verticalLinear : objectLinear, r.position, active->angle, op);
      expected = PenOffset(r);
    }
    buffer.push_back(r);
    runShown = true;
    // The pen after the glyph, as a reader will advance it.
    if (!vertical && state.font != nullptr && state.font->Font() != nullptr)
      expected +=
          state.font->Font()->GetGlyphWidth(r.glyph) * state.fontSize / 1000 + state.charSpacing;
  }
  ok &= ShowGlyphs(buffer, op);
  return ok;
}

// BeginText comes first because it resets the line matrix that PositionText measures from. The run
// is taken by reference so that the shift of a vertical glyph reaches WriteText, which measures
// the pen from it.
bool WPDFTextLayout::StartFontRun(WPDFGlyphRun& run, TextShow& op) {
  const WPDFFontRun& fontRun = *run.fontRun;
  vertical = fontRun.vertical;
  bool ok = BeginText();
  WPDFFontResource* resource = FontResourceOf(fontRun);
  // Rounded before the comparison with state.fontSize, which holds a rounded size too; an
  // unrounded one would select the same font again.
  const double size = R3(ToPoints(fontRun.size));
  if (vertical && resource != nullptr) {
    WPDFFont& font = *resource->Font();
    if (!font.cffConversion) {
      const int32_t w = font.GetGlyphWidth(run.glyph);
      run.position.x = Truncated(
          run.position.x + Truncated(w * size / 1000 / kPointsPerInch * kHostUnitsPerInch * 0.5));
    } else {
      vertical = false;
    }
  }
  ok &= PositionText(vertical ? verticalLinear : objectLinear, run.position, fontRun.angle, op);
  WPDFOperatorWriter operators(*target);
  // Without a resource the position is still written, but no font is selected and the line reports
  // failure.
  if (resource == nullptr) {
    ok = false;
  } else if (resource != state.font || size != state.fontSize) {
    state.font = resource;
    state.fontSize = size;
    ok &= operators.SetFont(ZuvPlatform::ToUtf8(resource->Name()), size);
  }
  const double spacing = ComputeCharSpacing();
  if (std::abs(state.charSpacing - spacing) > kSamePosition)
    ok &= operators.SetCharSpacing(spacing);
  state.charSpacing = R4(spacing);
  state.wordSpacing = 0.0;
  ok &= WriteFeatureMark(fontRun.features);
  return ok;
}

double WPDFTextLayout::ComputeCharSpacing() const {
  // The spacing in force, to whole host units; nothing estimates it from
  // the glyphs' gaps.
  const double spacing = Truncated(ToHost(state.charSpacing)) / kHostUnitsPerInch * kPointsPerInch;
  return vertical ? -spacing : spacing;
}

// Moves the line start and chooses through op how the next string is shown. m comes without a
// translation, since AddText has put the object's into the positions.
bool WPDFTextLayout::PositionText(MATRIX m, tagPOINT position, int32_t angle, TextShow& op) {
  const MATRIX old = state.lineMatrix;
  const tagRECT& origin = target->Origin();
  const tagPOINT at = ApplyNearest(m, position.x, position.y);
  const double fromLeft = static_cast<double>(at.x) - origin.left;
  const double fromBottom = static_cast<double>(at.y) - origin.bottom;
  const int32_t relX = Truncated(fromLeft - ToHost(old.m[2]));
  const int32_t relY = Truncated(fromBottom - ToHost(old.m[5]));
  m = ZuvMath::RotateMatrix(m, angle);
  MATRIX inverse;
  if (!ZuvMath::Invert(m, inverse)) return false;
  // A text move counts in the units of the line's own matrix, so the distance on the page goes
  // through the inverse. With m scaling by 2, a distance of 100 becomes a move of 50.
  const tagPOINT q = ApplyNearest(inverse, relX, relY);
  const double dx = ToPoints(q.x);
  const double dy = ToPoints(q.y);
  // Set only after the inversion, because the inverse above must map a distance, not a point.
  m.m[2] = R4(ToPoints(fromLeft));
  m.m[5] = R4(ToPoints(fromBottom));

  WPDFOperatorWriter operators(*target);
  bool ok = true;
  // Compares just the linear parts: a plain move cannot express a change of scale or rotation, so
  // that needs a full text matrix.
  const bool turned =
      std::abs(m.m[0] - old.m[0]) > kSamePosition || std::abs(m.m[1] - old.m[1]) > kSamePosition ||
      std::abs(m.m[3] - old.m[3]) > kSamePosition || std::abs(m.m[4] - old.m[4]) > kSamePosition;
  op = TextShow::kShow;
  if (turned) {
    MATRIX baseInverse;
    if (!ZuvMath::Invert(baseTextMatrix, baseInverse)) baseInverse = MATRIX{};
    ok &= operators.SetTextMatrix(ZuvMath::Multiply(baseInverse, m));
  } else if (!vertical) {
    // The leading from the last move already leads here, so no operator is written and the
    // string's own show operator makes the move. Two successive moves of (0, -12) give one move
    // and one next-line show. The caller must therefore pass op on with the next glyphs.
    if (std::abs(dy - state.lineAdvance) <= kSamePosition && std::abs(dx) <= kSamePosition) {
      op = TextShow::kNextLineShow;
    } else {
      ok &= operators.MoveTextSetLeading(dx, dy);
      state.lineAdvance = dy;
    }
  } else {
    // Leaves the leading as it is, so state.lineAdvance still holds for later horizontal text.
    ok &= operators.MoveText(dx, dy);
  }
  state.lineMatrix = m;
  return ok;
}

bool WPDFTextLayout::WriteFeatureMark(const std::vector<std::pair<int32_t, int32_t>>& features) {
  if (!RoundtripFeatures()) return true;
  return WPDFOperatorWriter(*target).FeatureMark(features);
}

// Shows the collected glyphs as one string and empties the buffer, which is how WriteText knows
// they are out. An empty buffer writes nothing.
bool WPDFTextLayout::ShowGlyphs(std::vector<WPDFGlyphRun>& buffer, TextShow op) {
  if (buffer.empty()) return true;
  WPDFFont* font = state.font != nullptr ? state.font->Font() : nullptr;
  WPDFOperatorWriter operators(*target);
  bool ok = true;
  if (RoundtripFeatures()) {
    if (font == nullptr) return false;
    // The glyphs that carry their characters, from the first; a glyph
    // among them that maps to no character keeps the characters in a mark.
    const FontHandle handle = font->OpenFontHandle(1000);
    // The count has to reach the end of the glyphs with characters even after an unmapped one is
    // found, so the loop then goes on without further lookups.
    size_t counted = 0;
    bool unmapped = false;
    for (; counted < buffer.size() && !buffer[counted].sourceChars.empty(); ++counted) {
      if (unmapped) continue;
      uint16_t unicode = 0;
      unmapped =
          WugGetUnicodeCharForGlyphIndex(handle, GlyphIdOf(buffer[counted].glyph), unicode) == 0 ||
          unicode == 0;
    }
    font->ReleaseFontHandle();
    // The mark is written ahead of the string, and only when some glyph cannot be turned back into
    // its character.
    if (counted != 0 && unmapped) {
      std::vector<uint16_t> characters;
      for (size_t k = 0; k < counted; ++k)
        for (const CGlbChar c : buffer[k].sourceChars)
          characters.push_back(c.GetGlyphIndexFlag() ? kUnknownCharacter : c.Code());
      ok &= operators.SourceTextMark(characters);
    }
  }
  std::vector<uint16_t> ids;
  ids.reserve(buffer.size());
  for (const WPDFGlyphRun& r : buffer) {
    const uint16_t id = GlyphIdOf(r.glyph);
    // Marks the ids that AddText passed through unmarked; for the others the call changes nothing.
    if (font != nullptr) font->UseGlyph(id);
    ids.push_back(id);
  }
  ok &= operators.ShowGlyphs(ids, op);
  buffer.clear();
  return ok;
}

// The matrix is copied, and a missing one counts as identity, but the other records are kept as
// pointers and must stay valid while they are in use. The linear part is split off here because
// SetFont and AddText build on it.
void WPDFTextLayout::SetCurrentObject(const CurrentObjectRecord& record) {
  objectAttributes = record.attributes;
  objectBounds = record.bounds;
  hostTextMatrix = record.hostTextMatrix;
  objectMatrix = record.matrix != nullptr ? *record.matrix : MATRIX{};
  objectLinear = objectMatrix;
  objectLinear.m[2] = 0;
  objectLinear.m[5] = 0;
}

void WPDFTextLayout::ClearPendingLink() {
  pendingLink = 0;
  // The empty rectangle is what WidenPendingLink takes as the start of a new link.
  pendingLinkRect = {};
  linkTarget.clear();
  linkAnchor.clear();
}

void WPDFTextLayout::RestoreState() {
  // A restore without a matching save falls back to the initial state instead of failing.
  if (savedStates.empty()) {
    ResetState();
    return;
  }
  state = savedStates.back();
  savedStates.pop_back();
}

}  // namespace pympdf
