#include "fonts/WPDFTextLayout.h"

namespace pympdf {

void WPDFTextLayout::BeginPage(WPDFMarkingContext* pageContent) {
  target = pageContent;
  textObjectOpen = 0;
  ResetState();
  savedStates.clear();
}

void WPDFTextLayout::RestoreState() {
  if (savedStates.empty()) {
    ResetState();
    return;
  }
  state = savedStates.back();
  savedStates.pop_back();
}

}  // namespace pympdf
