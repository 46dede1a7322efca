// The callback table of the device port: the entries the host draws a page
// through. Drawing goes to the current content stream; once the export is
// cancelled every drawing entry answers failure and writes nothing.

#include <cmath>

#include "engine/WPDFDocument.h"
#include "graphics/WPDFMarkingContext.h"
#include "host/port/ZuvMath.h"
#include "host/port/ZuvMatrix.h"
#include "pympdf/EscapeCodes.h"

namespace pympdf {

namespace {

using ZuvMath::ToPoints;

// The cast is unchecked, so the pointer must be the WPDFDocument that BuildPortCallbackTable put
// in the table. Null passes through, and each entry tests for it.
WPDFDocument* DocumentOf(void* document) { return static_cast<WPDFDocument*>(document); }

// A null matrix counts as finite because some entries take none. An entry that needs one tests for
// null itself, as PortPushTransform does.
bool IsFinite(const MATRIX* m) { return m == nullptr || ZuvMath::IsFinite(*m); }

// Only a fountain fill has a double to test here; a null fill, or one of another type, passes.
bool IsFinite(const RUV_FILL* fill) {
  return fill == nullptr || fill->type != RUV_FILL::kFountain || fill->fountain == nullptr ||
         std::isfinite(fill->fountain->acceleration);
}

// Every double the host's display attributes carry: a NaN or an infinity
// would reach the content stream as "nan" or "inf", which no reader takes
// for a number.
bool IsFinite(const DISPATTRIB* attributes) {
  if (attributes == nullptr) return true;
  const RUV_OUTLINE* outline = attributes->outline;
  const RUV_LENS* lens = attributes->lens;
  // A lens can carry a fill of its own, so its fountain is tested as well as that of the main
  // fill.
  return IsFinite(attributes->objectMatrix) && IsFinite(attributes->fill) &&
         (outline == nullptr ||
          (ZuvMath::IsFinite(outline->matrix) && std::isfinite(outline->miterLimit))) &&
         (lens == nullptr ||
          (std::isfinite(lens->p1) && std::isfinite(lens->p2) && IsFinite(lens->fill)));
}

// Null for a missing or cancelled document.
WPDFDocument* Live(void* data) {
  WPDFDocument* document = DocumentOf(data);
  // Drawing and transform entries start here, so one null test covers both cases. Entries that
  // must still answer after a cancel, such as PortYield and PortGetDeviceInfo, use DocumentOf
  // instead.
  return document != nullptr && !document->cancelled ? document : nullptr;
}

int32_t PortQueryCapability(void* data, int32_t code, void* query) {
  WPDFDocument* document = DocumentOf(data);
  return document != nullptr && document->QueryCapability(code, query) != 0 ? 1 : 0;
}

int32_t PortDrawImage(void* data, const DISPATTRIB* attributes, UDIIMG* image, int32_t kind,
                      const tagRECT* placement, const MATRIX* matrix, const tagRECT* frame,
                      void* hostPointer, int64_t hostValue) {
  WPDFDocument* document = Live(data);
  if (document == nullptr) return PortResult::kFailed;
  // Only the image is required: null attributes and a null matrix pass, since IsFinite accepts
  // null. A value that is not finite gets the same answer as a missing argument.
  if (image == nullptr || !IsFinite(matrix) || !IsFinite(attributes))
    return PortResult::kMissingArgument;
  WPDFMarkingContext* context = document->currentContext;
  if (context == nullptr) return PortResult::kFailed;
  return context->DrawImage(attributes, image, kind, placement, matrix, frame, hostPointer,
                            hostValue);
}

int32_t PortFormField(void* data, void* first, void* second, void* third) {
  WPDFDocument* document = DocumentOf(data);
  if (document == nullptr) return PortResult::kFailed;
  // No cancel test is made here, so form fields reach the document even after a cancel.
  return document->HandleFormField(first, second, third);
}

int32_t PortDrawPolycurve(void* data, const DISPATTRIB* attributes, int32_t count,
                          const tagPOINT* points, const uint8_t* nodeTypes, const tagRECT* bounds) {
  WPDFDocument* document = Live(data);
  if (document == nullptr) return PortResult::kFailed;
  // The sign of count must be tested before the casts to size_t below, where -1 would become an
  // enormous span length. Null arrays are accepted only with a count of zero.
  if (attributes == nullptr || count < 0 ||
      (count > 0 && (points == nullptr || nodeTypes == nullptr)) || !IsFinite(attributes))
    return PortResult::kMissingArgument;
  WPDFMarkingContext* context = document->currentContext;
  if (context == nullptr) return PortResult::kFailed;
  const std::span<const uint8_t> nodes(nodeTypes, static_cast<size_t>(count));
  // A path without segments is done at once, before EndText, so it leaves the text state of the
  // content stream as it was.
  if (!WPDFMarkingContext::HasSegments(nodes)) return PortResult::kDone;

  // Text has to end before the shape is drawn, because PDF allows no path construction inside a
  // text object. The result is kept for the answer, and the shape is drawn whatever it is.
  const int32_t endText = context->EndText();
  // The record borrows the host's pointers and arrays instead of copying the points, so it is good
  // only while this call lasts.
  WPDFShapeRecord record;
  record.kind = WPDFShapeRecord::kPolycurve;
  record.fill = attributes->SimpleFill() ? attributes->GetSimpleFill() : nullptr;
  record.outline = attributes->SimpleOutline() ? attributes->GetSimpleOutline() : nullptr;
  record.lens = attributes->SimpleLens();
  record.objectMatrix = attributes->objectMatrix;
  record.hostValue = attributes->hostValue;
  record.bounds = bounds;
  record.points = std::span<const tagPOINT>(points, static_cast<size_t>(count));
  record.nodes = nodes;
  // A failed drawing write latches on the output file and fails the export.
  context->DrawShape(record);
  return endText == WPDFMarkingContext::kDone ? PortResult::kDone : PortResult::kFailed;
}

int32_t PortIsRectVisible(void* data, const tagRECT* rect) {
  WPDFDocument* document = DocumentOf(data);
  if (document == nullptr || rect == nullptr) return 0;
  const WPDFMarkingContext* context = document->currentContext;
  // With no context to take clips from, or after a cancel, the rectangle counts as visible; only a
  // missing document or rectangle answers 0 before the clips are tried.
  if (document->cancelled || context == nullptr) return 1;
  for (const WPDFClipEntry* entry : context->ClipsFromTop()) {
    const WPDFClipEntry& clip = *entry;
    tagRECT box;
    if (clip.record.kind == ClipRecord::kRectangle) {
      const ClipRecord::Rect& c = clip.record.shape.rect;
      box = {c.left, c.top, c.right, c.bottom};
    } else if (clip.record.kind == ClipRecord::kPolygon) {
      // A polygon is judged by its bounding box, which can be larger than the polygon. The answer
      // may therefore be 1 for a rectangle that lies wholly in a cut-off corner.
      box = ZuvMath::GetPointsBBox(clip.points);
    } else {
      // Clips of other kinds are passed over and can never make the rectangle invisible.
      continue;
    }
    // Each clip is tested against a fresh copy of the rectangle, not against what earlier clips
    // left. A rectangle from 0 to 100 meets clips at 0 to 40 and 60 to 100, so the answer is 1
    // although the two clips share no area.
    tagRECT meet = *rect;
    if (!ZuvMath::IntersectRect(meet, box)) return 0;
  }
  return 1;
}

int32_t PortIsTopLevel(void* data) {
  WPDFDocument* document = DocumentOf(data);
  if (document == nullptr) return 0;
  return document->GetDeviceInfo(PortDeviceInfo::kTopLevel, nullptr, nullptr);
}

int32_t PortYield(void* data, void* pointer) {
  WPDFDocument* document = DocumentOf(data);
  // The pointer is required but not read. A cancelled document still counts the step and reports
  // it.
  if (document == nullptr || pointer == nullptr) return PortResult::kMissingArgument;
  // Each yield is one unit of the work the host counted for its pages.
  ++document->progressStep;
  document->ReportProgress();
  return document->currentContext != nullptr ? PortResult::kNotHandled : PortResult::kDone;
}

int32_t PortPushTransform(void* data, const MATRIX* matrix) {
  WPDFDocument* document = Live(data);
  if (document == nullptr) return PortResult::kFailed;
  if (matrix == nullptr || !ZuvMath::IsFinite(*matrix)) return PortResult::kMissingArgument;
  int32_t answer = PortResult::kDone;
  // Without a current context nothing is pushed and the answer is still done. PortPopTransform
  // does the same, so a pair of calls made outside a page stays balanced.
  if (WPDFMarkingContext* context = document->currentContext) {
    // The host's matrix is const, so a copy is converted. Elements 2 and 5 are the offsets and
    // change to points; the other four are factors without a unit and stay as they are.
    MATRIX m = *matrix;
    m.m[2] = ToPoints(m.m[2]);
    m.m[5] = ToPoints(m.m[5]);
    answer = context->PushTransform(m);
  }
  document->ReportProgress();
  return answer;
}

int32_t PortPopTransform(void* data) {
  WPDFDocument* document = Live(data);
  if (document == nullptr) return PortResult::kFailed;
  int32_t answer = PortResult::kDone;
  if (WPDFMarkingContext* context = document->currentContext) answer = context->PopTransform();
  document->ReportProgress();
  return answer;
}

WPDFHostCallbacks::RenderCallback RenderEntry(const WPDFDocument& document, int entry) {
  const WPDFHostCallbacks* block = document.hostCallbacks;
  if (block == nullptr) return nullptr;
  // Any entry number other than 1 selects callback2. A result that is not null also proves that
  // the block exists, which lets the callers read its context without another test.
  return entry == 1 ? block->callback1 : block->callback2;
}

int32_t PortHostCallback1(void* data, void* pointer) {
  WPDFDocument* document = Live(data);
  const auto callback = document != nullptr ? RenderEntry(*document, 1) : nullptr;
  if (callback == nullptr) return 0;
  callback(document->port, pointer, document->hostCallbacks->context);
  // The answer says only that a callback was called; 0 means there was none or the document is not
  // live.
  return 1;
}

int32_t PortHostCallback2(void* data, void* pointer) {
  WPDFDocument* document = Live(data);
  const auto callback = document != nullptr ? RenderEntry(*document, 2) : nullptr;
  if (callback == nullptr) return 0;
  // The depth tells the port's top-level query that a host callback runs.
  struct Depth {
    int32_t& depth;
    explicit Depth(int32_t& d) : depth(d) { ++depth; }
    // The destructor lowers the depth even if the callback throws, and counting instead of setting
    // a flag keeps nested callbacks right.
    ~Depth() { --depth; }
  } depth(document->hostCallbackDepth);
  callback(document->port, pointer, document->hostCallbacks->context);
  return 1;
}

int64_t PortGetDeviceInfo(void* data, int32_t code, void* out, void* in) {
  WPDFDocument* document = DocumentOf(data);
  return document != nullptr ? int64_t{document->GetDeviceInfo(code, out, in)} : 0;
}

int32_t PortDrawMesh(void* data, void*, const WCoonsMesh* mesh, void*, int32_t, const tagPOINT*,
                     const uint8_t*, void*) {
  WPDFDocument* document = Live(data);
  if (document == nullptr) return PortResult::kFailed;
  if (mesh == nullptr) return PortResult::kMissingArgument;
  // Arguments and page are checked first, so the host is told to fall back only when there is a
  // page for the simpler drawing to go to.
  if (document->currentContext == nullptr) return PortResult::kFailed;
  return PortResult::kNotHandled;  // the host draws meshes by simpler means
}

int32_t PortEscape(void* data, int32_t code, void* escape, void* further) {
  WPDFDocument* document = DocumentOf(data);
  if (document == nullptr) return PortResult::kFailed;
  return document->Escape(code, escape, further);
}

}  // namespace

// The table keeps a plain pointer to the document and does not own it, so the document must
// outlive every call made through the table.
std::unique_ptr<WPDFPortCallbackTable> WPDFDocument::BuildPortCallbackTable(
    WPDFDocument* document) {
  auto table = std::make_unique<WPDFPortCallbackTable>();
  table->queryCapability = &PortQueryCapability;
  table->drawImage = &PortDrawImage;
  table->formField = &PortFormField;
  table->drawPolycurve = &PortDrawPolycurve;
  table->isRectVisible = &PortIsRectVisible;
  table->isTopLevel = &PortIsTopLevel;
  table->yield = &PortYield;
  table->pushTransform = &PortPushTransform;
  table->popTransform = &PortPopTransform;
  table->hostCallback2 = &PortHostCallback2;
  table->hostCallback1 = &PortHostCallback1;
  table->getDeviceInfo = &PortGetDeviceInfo;
  table->drawMesh = &PortDrawMesh;
  table->escape = &PortEscape;
  table->document = document;
  return table;
}

}  // namespace pympdf
