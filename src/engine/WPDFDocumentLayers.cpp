// The layer escapes: each layer the host begins becomes an optional-content
// group of the document, and the drawing until its end the group's marked
// content in the current content stream.

#include "engine/WPDFDocument.h"
#include "graphics/WPDFMarkingContext.h"
#include "pdf/document/WPDFProperty.h"
#include "pympdf/EscapeCodes.h"
#include "pympdf/HostLayer.h"
#include "settings/PDFVersion.h"

namespace pympdf {

namespace {

// Optional content came with PDF 1.5.
bool HasLayers(const IPDFSettings& settings) {
  return GetCompatibilityLevel(PDFVersionOf(settings)) >= 3;
}

bool IsWellFormed(const HostLayer& layer) {
  return layer.nameLength >= 0 && layer.nameLength <= HostLayer::kMaxNameLength &&
         (layer.name != nullptr || layer.nameLength == 0);
}

}  // namespace

int32_t WPDFDocument::EscapeBeginLayer(void* data) {
  if (!HasLayers(Settings())) return PortResult::kNotHandled;
  // Every layer begun gets its marker, written or not, so that its end
  // takes its own and never closes an enclosing layer.
  const auto* layer = static_cast<const HostLayer*>(data);
  int32_t answer = PortResult::kNotHandled;
  if (layer != nullptr) {
    if (currentContext == nullptr || !IsWellFormed(*layer)) {
      answer = PortResult::kMissingArgument;
    } else {
      WPDFLayerDescription description;
      description.name.assign(layer->name, static_cast<size_t>(layer->nameLength));
      description.visible = layer->visible != 0;
      description.printable = layer->printable != 0;
      description.thirdFlag = layer->thirdFlag != 0;
      answer = currentContext->BeginLayer(&description);
    }
  }
  PushMarkedContent(answer == PortResult::kDone);
  return answer;
}

int32_t WPDFDocument::EscapeEndLayer() {
  if (!HasLayers(Settings())) return PortResult::kNotHandled;
  const bool begun = !markedContentStack.empty();
  const bool written = begun && markedContentStack.back();
  if (begun) markedContentStack.pop_back();
  if (currentContext == nullptr) return PortResult::kMissingArgument;
  if (!begun) return PortResult::kGroupNotBegun;
  // A layer whose "BDC" was never written has no "EMC" either.
  return written ? currentContext->EndLayer() : PortResult::kDone;
}

}  // namespace pympdf
