// The escape entry of the device port: everything the host draws that is
// not a plain path. The dispatch keeps what spans several escapes: the
// symbol being defined or placed, the open groups, the layers' marks and
// the pending link of text. Once the export is cancelled every code
// answers failure.

#include <memory>

#include "engine/WPDFDocument.h"
#include "graphics/WPDFFormResource.h"
#include "graphics/WPDFGroup.h"
#include "graphics/WPDFMarkingContext.h"
#include "graphics/WPDFSymbol.h"
#include "host/port/ZuvMath.h"
#include "host/port/ZuvMatrix.h"
#include "pympdf/EscapeCodes.h"
#include "pympdf/HostText.h"
#include "pympdf/IPDFSettings.h"
#include "pympdf/ViewportRects.h"
#include "settings/PDFVersion.h"
#include "threed/WPDF3DAnnot.h"

namespace pympdf {

namespace {

using namespace PortResult;
using ZuvMath::ToPoints;

// The scale that takes a source extent onto a destination extent; a
// degenerate one of either keeps the size rather than divide by zero or
// collapse the drawing.
double ExtentScale(double destination, double source) {
  return destination == 0 || source == 0 ? 1.0 : destination / source;
}

}  // namespace

int32_t WPDFDocument::Escape(int32_t code, void* data, void*) {
  if (cancelled) return kFailed;
  WPDFMarkingContext* context = currentContext;
  switch (code) {
    case PortEscapeCode::kBeginSymbol:
      return BeginSymbol(static_cast<const SymbolDefinition*>(data));
    case PortEscapeCode::kEndSymbol:
      return EndSymbol();
    case PortEscapeCode::kPlaceSymbol:
      return PlaceSymbol(static_cast<const SymbolPlacement*>(data));
    case PortEscapeCode::kEndPlacement:
      if (!symbolState.placing) return kFailed;
      symbolState.placing = false;
      return kDone;
    case PortEscapeCode::kBeginLayer:
      return EscapeBeginLayer(data);
    case PortEscapeCode::kEndLayer:
      return EscapeEndLayer();
    case PortEscapeCode::kBeginGroup:
      return BeginGroup(static_cast<const OBJECT_PROP*>(data));
    case PortEscapeCode::kEndGroup:
      return EndGroup();
    case PortEscapeCode::kTransparencyGroup:
      return TransparencyGroup(static_cast<const TransparencyGroupRecord*>(data));
    case PortEscapeCode::kObjectProperties:
      if (ReportProgress()) return kFailed;
      return HandleObjectProperties(static_cast<const OBJECT_PROP*>(data)) ? kDone : kFailed;
    case PortEscapeCode::kEndOfObject:
      if (context != nullptr) context->EndText();
      ++progressStep;
      ReportProgress();
      return kDone;
    case PortEscapeCode::kUsesTransparency:
      // The value itself, not a pointer.
      usesTransparency = data != nullptr;
      return kDone;
    case PortEscapeCode::kCurrentObject:
      if (ReportProgress()) return kFailed;
      if (data == nullptr) return kMissingArgument;
      textLayout.SetCurrentObject(*static_cast<const CurrentObjectRecord*>(data));
      return kDone;
    case PortEscapeCode::kDrawCollectedText:
      return DrawAccumulated();
    case PortEscapeCode::kProgress:
      return ReportProgress() ? kFailed : kDone;
    case PortEscapeCode::kProgressEndText: {
      const bool cancel = ReportProgress();
      if (context != nullptr) context->EndText();
      return cancel ? kFailed : kDone;
    }
    case PortEscapeCode::kPushClip: {
      const auto* clip = static_cast<const ClipEscapeData*>(data);
      if (clip == nullptr) return kMissingArgument;
      if (context == nullptr) return kFailed;
      return context->PushClip(clip->record, clip->keepPrevious);
    }
    case PortEscapeCode::kPopClip:
      return context != nullptr ? context->PopClip() : kFailed;
    case PortEscapeCode::kPopAllClips:
      return context != nullptr ? context->PopAllClips() : kFailed;
    case PortEscapeCode::kViewport:
      return BeginViewport(data);
    case PortEscapeCode::kEndViewport:
      // A viewport is a transform level: its end closes it and nothing else.
      return context != nullptr ? context->PopTransform() : kFailed;
    case PortEscapeCode::kTextStyle:
      return TextStyle(data);
    case PortEscapeCode::kAddText:
      if (data == nullptr) return kMissingArgument;
      return textLayout.AddText(*static_cast<const TextRunRecord*>(data));
    case PortEscapeCode::kThumbnail:
      return AddThumbnail(static_cast<const HostThumbnail*>(data));
    case PortEscapeCode::k3DObject:
      if (data == nullptr) return kMissingArgument;
      return Add3DAnnotation(*this, *static_cast<const WPDF3DRecord*>(data));
    case PortEscapeCode::kHostCallbacks:
      if (data != nullptr && hostCallbacks != nullptr)
        *hostCallbacks = *static_cast<const WPDFHostCallbacks*>(data);
      return kNotHandled;
    case PortEscapeCode::kNote:
      if (data == nullptr) return kDone;
      return AddTextAnnotation(*static_cast<const HostNoteRecord*>(data)) ? kDone : kFailed;
    case PortEscapeCode::kInk:
      if (data == nullptr) return kDone;
      return AddInkAnnotation(*static_cast<const HostInkRecord*>(data)) ? kDone : kFailed;
    default:
      // The host draws any other by simpler means.
      return kNotHandled;
  }
}

void WPDFDocument::MakeCurrent(WPDFMarkingContext* context) {
  // The text object open in the stream left behind is that stream's.
  if (currentContext != nullptr && currentContext != context) currentContext->EndText();
  currentContext = context;
  textLayout.target = context;
  if (context != nullptr) context->textLayout = &textLayout;
}

int32_t WPDFDocument::BeginSymbol(const SymbolDefinition* definition) {
  if (definition == nullptr || symbolState.defining || symbolState.placing ||
      definition->reserved != 0)
    return kFailed;
  if (definition->box == nullptr) return kMissingArgument;
  if (symbolState.symbols.contains(definition->id)) return kSymbolDefined;
  if (documentResources == nullptr) return kFailed;
  auto symbol = std::make_unique<WPDFSymbol>(this, NextObjectNumber(), *definition->box);
  if (!symbol->PrepareData()) return kFailed;
  WPDFSymbol* made = symbol.get();
  // Owned once, by the document: every placement only names it.
  if (documentResources->AddResource(WPDFResources::Category::Forms,
                                     std::make_unique<WPDFFormResource>(this, std::move(symbol))) ==
      nullptr)
    return kFailed;
  // Pages place a symbol that an earlier page defined: in a linearized
  // file its objects are a shared-object group, which ends with the
  // definition.
  BeginSharedObjectGroup(made);
  AddToSharedObjectGroup(made);
  // Only a symbol that exists changes the state.
  symbolState.defining = true;
  symbolState.open = made;
  symbolState.saved = currentContext;
  symbolState.symbols[definition->id] = made;
  MakeCurrent(made);
  return kDone;
}

int32_t WPDFDocument::EndSymbol() {
  // Without an open definition there is no stream to return to.
  if (symbolState.placing || !symbolState.defining) return kFailed;
  if (symbolState.open != nullptr) symbolState.open->CloseOpenLevels();
  MakeCurrent(symbolState.saved);
  EndSharedObjectGroup();
  symbolState.defining = false;
  symbolState.open = nullptr;
  symbolState.saved = nullptr;
  return kDone;
}

int32_t WPDFDocument::PlaceSymbol(const SymbolPlacement* placement) {
  if (symbolState.placing || placement == nullptr || placement->reserved[0] != 0 ||
      placement->reserved[1] != 0)
    return kFailed;
  const auto found = symbolState.symbols.find(placement->id);
  if (found == symbolState.symbols.end()) return kFailed;
  WPDFSymbol* symbol = found->second;
  // A symbol painting itself would have readers recurse without end.
  if (symbol == symbolState.open || currentContext == nullptr) return kFailed;
  symbolState.placing = true;
  RecordPageUse(symbol);
  if (ReportProgress()) return kFailed;
  ++progressStep;
  if (placement->properties != nullptr && !HandleObjectProperties(placement->properties))
    return kFailed;

  // The host's matrix turns and scales the symbol about its box's centre;
  // the box's offset from this stream's origin is added after it.
  const tagRECT& box = symbol->Box();
  const double hw = ToPoints((static_cast<double>(box.right) - box.left) * 0.5);
  const double hh = ToPoints((static_cast<double>(box.top) - box.bottom) * 0.5);
  MATRIX host = placement->matrix != nullptr ? *placement->matrix : MATRIX{};
  host.m[2] = ToPoints(host.m[2]);
  host.m[5] = ToPoints(host.m[5]);
  MATRIX m = ZuvMath::Multiply(MATRIX{{1, 0, -hw, 0, 1, -hh}}, host);
  m.m[2] += currentContext->PointsX(box.left) + hw;
  m.m[5] += currentContext->PointsY(box.bottom) + hh;
  return currentContext->PlaceSymbol(symbol, &m, placement->lens, placement->clip,
                                     placement->keepPrevious);
}

int32_t WPDFDocument::BeginGroup(const OBJECT_PROP* properties) {
  if (ReportProgress()) return kFailed;
  WPDFMarkingContext* context = currentContext;
  if (context == nullptr) return kFailed;
  const tagRECT rect =
      properties != nullptr && properties->rect != nullptr ? *properties->rect : tagRECT{};
  const size_t levels = context->LevelDepth();
  const bool saved = context->SaveState();
  // Pushed whatever the write did: the group's end writes its "Q".
  contextStack.push_back({rect, context, levels});
  if (!saved) return kFailed;
  return HandleObjectProperties(properties) ? kDone : kFailed;
}

int32_t WPDFDocument::EndGroup() {
  if (ReportProgress()) return kFailed;
  if (contextStack.empty()) return kGroupNotBegun;
  const OpenGroup group = contextStack.back();
  contextStack.pop_back();
  // What the host left open in the group's form ends with the form.
  bool formClosed = group.form == nullptr || group.form->CloseOpenLevels();
  MakeCurrent(group.context);
  if (currentContext == nullptr) return kFailed;
  // What the host opened inside the group ends with it.
  bool ok = formClosed & currentContext->CloseLevelsAbove(group.levels);
  ok &= currentContext->RestoreState();
  return ok ? kDone : kFailed;
}

int32_t WPDFDocument::TransparencyGroup(const TransparencyGroupRecord* record) {
  if (record == nullptr) return kMissingArgument;
  if (contextStack.empty()) return kGroupNotBegun;
  WPDFMarkingContext* context = currentContext;
  if (context == nullptr) return kFailed;
  const RUV_LENS& lens = record->lens;
  // A lens without a fill has nothing to make transparent; where the
  // export writes no transparency the group is drawn as it is.
  if (lens.fill == nullptr || lens.fill->type == RUV_FILL::kNone ||
      !AllowsTransparency(PDFVersionOf(Settings())))
    return kDone;
  OpenGroup& group = contextStack.back();
  const tagRECT rect = group.rect;
  // One form a group; and a group without extent would hide its drawing.
  if (group.form != nullptr || rect.right <= rect.left || rect.top <= rect.bottom) return kFailed;

  const MATRIX identity;
  WPDFShapeRecord shape;
  shape.lens = &lens;
  shape.objectMatrix = record->matrix != nullptr ? record->matrix : &identity;
  shape.bounds = &rect;
  if (!context->ApplyLensSoftMask(shape)) return kFailed;

  auto form = std::make_unique<WPDFGroup>(this, NextObjectNumber(), rect);
  if (!form->PrepareData() || context->Resources() == nullptr) return kFailed;
  WPDFGroup* made = form.get();
  WPDFResource* resource = context->Resources()->AddResource(
      WPDFResources::Category::Forms, std::make_unique<WPDFFormResource>(this, std::move(form)));
  if (resource == nullptr) return kFailed;
  // The form's content lies in page points; this stream measures from its
  // box. (0 - x rather than -x: no "-0.0000".)
  const tagRECT& box = context->Box();
  bool ok = context->ConcatMatrix(
      MATRIX{{1, 0, 0.0 - ToPoints(box.left), 0, 1, 0.0 - ToPoints(box.bottom)}});
  ok &= context->PaintXObject(*resource);
  group.form = made;
  MakeCurrent(made);
  return ok ? kDone : kFailed;
}

int32_t WPDFDocument::BeginViewport(const void* data) {
  const auto* rects = static_cast<const ViewportRects*>(data);
  if (rects == nullptr || rects->source == nullptr || rects->destination == nullptr)
    return kMissingArgument;
  WPDFMarkingContext* context = currentContext;
  if (context == nullptr) return kFailed;
  const tagRECT& s = *rects->source;
  const tagRECT& d = *rects->destination;
  const double sx =
      ExtentScale(static_cast<double>(d.right) - d.left, static_cast<double>(s.right) - s.left);
  const double sy =
      ExtentScale(static_cast<double>(d.bottom) - d.top, static_cast<double>(s.bottom) - s.top);
  // The source's corner lands on the destination's, both measured from
  // the stream's origin.
  const MATRIX m{{sx, 0, context->PointsX(d.left) - sx * context->PointsX(s.left), 0, sy,
                  context->PointsY(d.bottom) - sy * context->PointsY(s.bottom)}};
  return context->PushTransform(m);
}

int32_t WPDFDocument::TextStyle(const void* data) {
  if (data == nullptr) return kMissingArgument;
  const auto& style = *static_cast<const TextStyleRecord*>(data);
  if (textLayout.pendingLink) {
    const bool flushed = FlushPendingLink();
    textLayout.ClearPendingLink();
    if (!flushed) return kFailed;
  }
  const HostHyperlink* link = style.properties != nullptr ? style.properties->hyperlink : nullptr;
  if (link != nullptr) {
    if (link->target != nullptr && *link->target != 0) {
      textLayout.pendingLink = 1;
      textLayout.linkTarget = link->target;
    }
    if (link->anchor != nullptr && *link->anchor != 0) {
      textLayout.pendingLink = 1;
      textLayout.linkAnchor = link->anchor;
    }
  }
  return textLayout.SetFont(style);
}

bool WPDFDocument::FlushPendingLink() {
  HostHyperlink link;
  if (!textLayout.linkTarget.empty()) link.target = textLayout.linkTarget.c_str();
  if (!textLayout.linkAnchor.empty()) link.anchor = textLayout.linkAnchor.c_str();
  OBJECT_PROP properties;
  // A link over no text has no place on the page.
  if (textLayout.pendingLinkRect != tagRECT{}) properties.rect = &textLayout.pendingLinkRect;
  properties.hyperlink = &link;
  return HandleObjectProperties(&properties);
}

int32_t WPDFDocument::DrawAccumulated() {
  if (ReportProgress()) return kFailed;
  if (textLayout.pendingLink) {
    const bool flushed = FlushPendingLink();
    textLayout.ClearPendingLink();
    if (!flushed) return kFailed;
  }
  if (!textLayout.HasLines()) return kDone;
  const DISPATTRIB* attributes = textLayout.objectAttributes;
  WPDFMarkingContext* target = textLayout.target;
  int32_t answer = kFailed;
  if (attributes != nullptr && target != nullptr) {
    WPDFShapeRecord record;
    record.kind = WPDFShapeRecord::kTextRun;
    record.fill = attributes->GetSimpleFill();
    record.outline = attributes->GetSimpleOutline();
    record.lens = attributes->SimpleLens();
    record.objectMatrix = attributes->objectMatrix;
    record.hostValue = attributes->hostValue;
    record.bounds = textLayout.objectBounds;
    // A failed drawing write latches on the output file.
    target->DrawShape(record);
    answer = kDone;
  }
  textLayout.ClearLines();
  return answer;
}

void WPDFDocument::PushLensState(const WPDFLensState& state) {
  lensStack.push_back(lensState);
  lensState = state;
}

void WPDFDocument::SetObjectColors(int32_t objectColors) {
  Settings().SetObjectColors(objectColors);
}

bool WPDFDocument::DrawPatternTile(WPDFMarkingContext& pattern, const RUV_TILE& tile) {
  const WPDFHostCallbacks::RenderCallback blockEntry =
      hostCallbacks != nullptr ? hostCallbacks->callback0 : nullptr;
  if (tile.callback == nullptr && blockEntry == nullptr) return true;
  if (hostCallbackDepth >= kMaxTileDepth) return false;
  WPDFMarkingContext* previous = currentContext;
  // The text state of the stream left behind is its own: the tile starts
  // with none open and leaves it as it was.
  const uint8_t textOpen = textLayout.textObjectOpen;
  textLayout.textObjectOpen = 0;
  textLayout.SaveState();
  currentContext = &pattern;
  textLayout.target = &pattern;
  pattern.textLayout = &textLayout;
  ++hostCallbackDepth;
  const int32_t answer = tile.callback != nullptr
                             ? tile.callback(port, tile.object)
                             : blockEntry(port, tile.object, hostCallbacks->context);
  --hostCallbackDepth;
  // What the host left open in the tile ends with it.
  pattern.CloseOpenLevels();
  textLayout.RestoreState();
  textLayout.textObjectOpen = textOpen;
  currentContext = previous;
  textLayout.target = previous;
  pattern.textLayout = nullptr;
  return answer != 0;
}

void WPDFDocument::PopLensState() {
  if (lensStack.empty()) {
    lensState = WPDFLensState{};
    return;
  }
  lensState = lensStack.back();
  lensStack.pop_back();
}

void WPDFDocument::CloseOpenEscapes() {
  // Innermost first: groups opened inside a definition end before it.
  while (!contextStack.empty()) {
    const OpenGroup group = contextStack.back();
    contextStack.pop_back();
    if (group.form != nullptr) group.form->CloseOpenLevels();
    if (group.context == nullptr) continue;
    MakeCurrent(group.context);
    group.context->CloseLevelsAbove(group.levels);
    group.context->RestoreState();
  }
  symbolState.placing = false;
  if (symbolState.defining) EndSymbol();
}

void WPDFDocument::ClearEscapeState() {
  symbolState = SymbolState{};
  contextStack.clear();
  markedContentStack.clear();
  lensState = WPDFLensState{};
  lensStack.clear();
}

}  // namespace pympdf
