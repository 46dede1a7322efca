#include "fonts/WPDFTextLayout.h"

#include "pympdf/EscapeCodes.h"

namespace pympdf {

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

int32_t WPDFTextLayout::SetFont(const TextStyleRecord&) { return PortResult::kNotHandled; }

int32_t WPDFTextLayout::AddText(const TextRunRecord&) { return PortResult::kNotHandled; }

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
  pendingLinkRect = {};
  linkTarget.clear();
  linkAnchor.clear();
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
