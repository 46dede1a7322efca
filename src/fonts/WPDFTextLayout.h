#pragma once
// The host's text on its way into a content stream, and the text-object
// state every content stream of the export shares. The text escapes choose
// font runs and add characters, which become glyphs with their positions
// sorted into lines (descending baselines; along a line by x, ties in
// order of arrival); the text painter then writes the lines as text
// objects. The layout keeps what the text operators last set, so that a
// line writes only what changed: "q" saves that state and "Q" brings it
// back, and every page starts from the initial state.
//
// Positions are host units (1/254000 inch) in text space: the object's
// space taken through the object's matrix and back through its linear
// part. Every glyph of a character gets a position of its own, and a
// surrogate pair is placed as the one character it is.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/WPDFOperatorWriter.h"
#include "pympdf/CGlbChar.h"
#include "pympdf/DisplayAttributes.h"
#include "pympdf/HostText.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

class WPDFFont;
class WPDFFontResource;
class WPDFMarkingContext;

// What the text operators last set in the graphics state in force.
struct WPDFTextState {
  double charSpacing = 0.0;  // the last "Tc"
  double wordSpacing = 0.0;  // set with the character spacing, never written
  double horizontalScaling = 100.0;  // percent, never written
  double lineAdvance = 0.0;  // the vertical move of the last "TD", which "'" repeats
  WPDFFontResource* font = nullptr;  // the font resource named by the last "Tf"
  double fontSize = 0.0;  // points, as the last "Tf" wrote it
  MATRIX lineMatrix;  // translations in points from the stream's origin
  uint32_t renderingMode = 0;  // the value of the last "%d Tr"
};

// One style of text: runs are shared by every text of an equal style.
struct WPDFFontRun {
  int32_t angle = 0;  // millionths of a degree
  int32_t face = -1;
  uint32_t style = 0;  // masked for the engine
  int32_t size = 0;  // host units
  bool vertical = false;
  std::vector<std::pair<int32_t, int32_t>> features;
  bool operator==(const WPDFFontRun&) const = default;
};

// One positioned glyph, with the characters that made it when known.
struct WPDFGlyphRun {
  CGlbChar glyph;
  tagPOINT position;
  std::vector<CGlbChar> sourceChars;
  const WPDFFontRun* fontRun = nullptr;
};

struct WPDFTextLine {
  int32_t baseline = 0;  // y of its first glyph; x for vertical text
  std::vector<WPDFGlyphRun> runs;  // in writing order
};

class WPDFTextLayout {
 public:
  // Glyphs whose baselines differ by no more share a line (host units).
  static constexpr int32_t kLineTolerance = 1000;

  // Returns the state block to its initial values.
  void ResetState() { state = WPDFTextState{}; }
  // At the start of every page: the page content becomes the target, no
  // text object is open and nothing of an earlier page's state remains.
  void BeginPage(WPDFMarkingContext* pageContent);

  // "q": the state in force is kept until the matching "Q".
  void SaveState() { savedStates.push_back(state); }
  // "Q": the last saved state comes back; with nothing saved, the initial
  // one.
  void RestoreState();

  // The text escapes. SetFont makes the style's font run current, making
  // its font on first use; AddText places the characters in the current
  // run. Both answer PortResult::kFailed when no font can be had.
  int32_t SetFont(const TextStyleRecord& style);
  int32_t AddText(const TextRunRecord& run);
  bool HasLines() const { return !lines.empty(); }
  void ClearLines() { lines.clear(); }

  // Puts one glyph into its line, or into a new line in baseline order.
  void InsertRun(WPDFGlyphRun run, bool vertical);
  static void MergeRunIntoLine(WPDFTextLine& line, WPDFGlyphRun run, bool vertical);

  // "BT" unless a text object is open; the line and base matrices start
  // from the identity in a new one.
  bool BeginText();
  // One line's text-showing operators into the target; true when every
  // write succeeded.
  bool WriteText(const WPDFTextLine& line);

  // The object whose text follows, from the current-object escape: the
  // host's, valid while it draws the object.
  void SetCurrentObject(const CurrentObjectRecord& record);
  // A link over the text added while it is pending: the texts come from
  // the text style, the rectangle grows with the text.
  void ClearPendingLink();

  WPDFTextState state;
  std::vector<WPDFTextState> savedStates;  // last in, first out
  uint8_t textObjectOpen = 0;  // set by "BT", cleared by whoever writes "ET"
  bool vertical = false;  // the font run being written is set vertically
  const DISPATTRIB* objectAttributes = nullptr;
  const tagRECT* objectBounds = nullptr;
  const MATRIX* hostTextMatrix = nullptr;
  MATRIX objectLinear;  // objectMatrix without its translations
  MATRIX objectMatrix;
  MATRIX verticalLinear;  // objectLinear turned a quarter, for vertical runs
  MATRIX verticalMatrix;  // verticalLinear with objectMatrix's translations
  // The host text matrix of the text being written; the identity without.
  MATRIX baseTextMatrix;
  WPDFMarkingContext* target = nullptr;
  std::vector<std::unique_ptr<WPDFFontRun>> fontRuns;  // for the whole export
  const WPDFFontRun* currentFontRun = nullptr;
  std::vector<WPDFTextLine> lines;  // until the text is drawn
  uint8_t pendingLink = 0;
  tagRECT pendingLinkRect;  // host units; all 0: empty
  std::u16string linkTarget;
  std::u16string linkAnchor;

 private:
  // The font resource of a run's face and style in the target's
  // collection; null without one or without its font.
  WPDFFontResource* FontResourceOf(const WPDFFontRun& run) const;
  // The source characters of shaped text; false, with none, when the
  // clusters cannot be read.
  bool CollectClusterChars(const TextRunRecord& run, std::vector<CGlbChar>& chars) const;
  // Widens the pending link over a glyph just added.
  void WidenPendingLink(WPDFFont& font, const WPDFGlyphRun& run, int32_t size);

  bool StartFontRun(WPDFGlyphRun& run, TextShow& op);
  bool PositionText(MATRIX matrix, tagPOINT position, int32_t angle, TextShow& op);
  double ComputeCharSpacing() const;
  bool WriteFeatureMark(const std::vector<std::pair<int32_t, int32_t>>& features);
  bool ShowGlyphs(std::vector<WPDFGlyphRun>& buffer, TextShow op);
  // The pen's offset along the line from the line matrix, in points.
  double PenOffset(const WPDFGlyphRun& run) const;
  bool RoundtripFeatures() const;
};

}  // namespace pympdf
