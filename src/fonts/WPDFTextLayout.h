#pragma once
// The text-object state that every content stream of the export shares:
// whether a text object is open, the text state that "q" saves and "Q"
// restores, and the content stream text is written into (always the
// document writer's current one).

#include <cstdint>
#include <string>
#include <vector>

#include "pympdf/DisplayAttributes.h"
#include "pympdf/HostText.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

class WPDFMarkingContext;
class WPDFResource;

// What the text operators last set in the graphics state in force, so that
// a text run writes only what changed.
struct WPDFTextState {
  double charSpacing = 0.0;
  double wordSpacing = 0.0;
  double horizontalScaling = 100.0;  // percent
  double lineX = 0.0;  // the last line position
  double lineY = 0.0;
  WPDFResource* font = nullptr;  // the font resource named by the last "Tf"
  double fontSize = 0.0;
  MATRIX textMatrix;
  uint32_t renderingMode = 0;  // the value of the last "%d Tr"
};

class WPDFTextLayout {
 public:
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

  // The text escapes. Text runs are not turned into text operators yet:
  // both answer PortResult::kNotHandled, so that the host draws its text by
  // simpler means, and no line is ever collected.
  int32_t SetFont(const TextStyleRecord& style);
  int32_t AddText(const TextRunRecord& run);
  bool HasLines() const { return false; }
  void ClearLines() {}

  // The object whose text follows, from the current-object escape: the
  // host's, valid while it draws the object.
  void SetCurrentObject(const CurrentObjectRecord& record);
  // A link over the text added while it is pending: the texts come from
  // the text style, the rectangle grows with the text.
  void ClearPendingLink();

  WPDFTextState state;
  std::vector<WPDFTextState> savedStates;  // last in, first out
  uint8_t textObjectOpen = 0;  // set by "BT", cleared by whoever writes "ET"
  const DISPATTRIB* objectAttributes = nullptr;
  const tagRECT* objectBounds = nullptr;
  const MATRIX* hostTextMatrix = nullptr;
  MATRIX objectLinear;  // objectMatrix without its translations
  MATRIX objectMatrix;
  WPDFMarkingContext* target = nullptr;
  uint8_t pendingLink = 0;
  tagRECT pendingLinkRect;  // host units; all 0: empty
  std::u16string linkTarget;
  std::u16string linkAnchor;
};

}  // namespace pympdf
