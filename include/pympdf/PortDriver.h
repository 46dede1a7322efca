#pragma once
// Drives the engine's device port the way the host's graphics library does:
// a host program's draw-page callback wraps the port it receives and draws
// the page through the callback table. Every call answers what the entry
// answered, or PortResult::kNotHandled (queries: 0) when the table does not
// have the entry.

#include <cstdint>

#include "pympdf/ClipRecord.h"
#include "pympdf/DevicePort.h"
#include "pympdf/DisplayAttributes.h"
#include "pympdf/EscapeCodes.h"
#include "pympdf/FormControl.h"
#include "pympdf/HostComment.h"
#include "pympdf/HostLayer.h"
#include "pympdf/HostImage.h"
#include "pympdf/HostSymbol.h"
#include "pympdf/HostThumbnail.h"
#include "pympdf/HostTransparencyGroup.h"
#include "pympdf/HostText.h"
#include "pympdf/IPDFEngine.h"
#include "pympdf/ObjectProperties.h"
#include "pympdf/Polycurve.h"
#include "pympdf/PortCallbackTable.h"
#include "pympdf/ViewportRects.h"
#include "pympdf/WPDF3DRecord.h"

namespace pympdf {

class PortDriver {
 public:
  explicit PortDriver(void* port)
      : port_(static_cast<DevicePort*>(port)), table_(UDIGetPortCallbacks(port_)) {}

  bool IsOpen() const { return table_ != nullptr; }
  const WPDFPortCallbackTable* Table() const { return table_; }

  // The fill rule of the fills drawn after it: kFillModeEvenOdd or
  // kFillModeNonzero.
  void SetFillMode(int32_t mode) const { UDISetFillMode(port_, mode); }
  int32_t FillMode() const { return UDIGetFillMode(port_); }

  int32_t DrawPolycurve(const DISPATTRIB& attributes, const PymCrv::PolycurveT& curve,
                        const tagRECT* bounds = nullptr) const {
    return DrawPolycurve(&attributes, curve.Count(), curve.Points(), curve.Nodes(), bounds);
  }
  int32_t DrawPolycurve(const DISPATTRIB* attributes, int32_t count, const tagPOINT* points,
                        const uint8_t* nodes, const tagRECT* bounds = nullptr) const {
    if (!Has(&WPDFPortCallbackTable::drawPolycurve)) return PortResult::kNotHandled;
    return table_->drawPolycurve(table_->document, attributes, count, points, nodes, bounds);
  }

  // A host image: kind 3 to 6 a colour or gray image, 0 to 2 a one-bit
  // image; placement the rectangle its pixels cover, frame its visible
  // part (null: the placement), both before the matrix (null: the
  // identity), in host units. The image's rasters are read during the call.
  int32_t DrawImage(const DISPATTRIB* attributes, UDIIMG& image, int32_t kind,
                    const tagRECT* placement, const MATRIX* matrix = nullptr,
                    const tagRECT* frame = nullptr) const {
    if (!Has(&WPDFPortCallbackTable::drawImage)) return PortResult::kNotHandled;
    return table_->drawImage(table_->document, attributes, &image, kind, placement, matrix, frame,
                             nullptr, 0);
  }

  // Translations in host units.
  int32_t PushTransform(const MATRIX& matrix) const { return PushTransform(&matrix); }
  int32_t PushTransform(const MATRIX* matrix) const {
    if (!Has(&WPDFPortCallbackTable::pushTransform)) return PortResult::kNotHandled;
    return table_->pushTransform(table_->document, matrix);
  }
  int32_t PopTransform() const {
    if (!Has(&WPDFPortCallbackTable::popTransform)) return PortResult::kNotHandled;
    return table_->popTransform(table_->document);
  }

  // keepPrevious false pops every clip pushed before.
  int32_t PushClip(const ClipRecord& record, bool keepPrevious = true) const {
    ClipEscapeData data{&record, keepPrevious ? 1 : 0};
    return Escape(PortEscapeCode::kPushClip, &data);
  }
  int32_t PushClipRect(const tagRECT& rect, bool keepPrevious = true) const {
    return PushClip(ClipRecord::Rectangle(rect), keepPrevious);
  }
  int32_t PushClipPath(const PymCrv::PolycurveT& curve, bool keepPrevious = true) const {
    return PushClip(ClipRecord::PolygonOf(curve.Count(), curve.Points(), curve.Nodes()),
                    keepPrevious);
  }
  int32_t PopClip() const { return Escape(PortEscapeCode::kPopClip, nullptr); }
  int32_t PopAllClips() const { return Escape(PortEscapeCode::kPopAllClips, nullptr); }

  // What is drawn between the two belongs to the layer.
  int32_t BeginLayer(HostLayer layer) const { return Escape(PortEscapeCode::kBeginLayer, &layer); }
  int32_t EndLayer() const { return Escape(PortEscapeCode::kEndLayer, nullptr); }

  // Symbols: what is drawn between BeginSymbol and EndSymbol is the
  // symbol, which PlaceSymbol then places as often as the host likes.
  int32_t BeginSymbol(int32_t id, const tagRECT& box) const {
    SymbolDefinition data{id, 0, &box};
    return Escape(PortEscapeCode::kBeginSymbol, &data);
  }
  int32_t EndSymbol() const { return Escape(PortEscapeCode::kEndSymbol, nullptr); }
  int32_t PlaceSymbol(const SymbolPlacement& placement) const {
    return Escape(PortEscapeCode::kPlaceSymbol, const_cast<SymbolPlacement*>(&placement));
  }
  // The placement's matrix acts about the centre of the symbol's box.
  int32_t PlaceSymbol(int32_t id, const MATRIX* matrix = nullptr) const {
    SymbolPlacement placement;
    placement.id = id;
    placement.matrix = matrix;
    return PlaceSymbol(placement);
  }
  int32_t EndPlacement() const { return Escape(PortEscapeCode::kEndPlacement, nullptr); }
  // A group saves the graphics state until its end; properties may be null.
  int32_t BeginGroup(const OBJECT_PROP* properties = nullptr) const {
    return Escape(PortEscapeCode::kBeginGroup, const_cast<OBJECT_PROP*>(properties));
  }
  int32_t EndGroup() const { return Escape(PortEscapeCode::kEndGroup, nullptr); }
  // Inside an open group: what is drawn until its end is one transparency
  // group under the record's lens.
  int32_t TransparencyGroup(const TransparencyGroupRecord& record) const {
    return Escape(PortEscapeCode::kTransparencyGroup, const_cast<TransparencyGroupRecord*>(&record));
  }
  int32_t ObjectProperties(const OBJECT_PROP& properties) const {
    return Escape(PortEscapeCode::kObjectProperties, const_cast<OBJECT_PROP*>(&properties));
  }
  int32_t EndOfObject() const { return Escape(PortEscapeCode::kEndOfObject, nullptr); }
  int32_t UsesTransparency(bool uses) const {
    return Escape(PortEscapeCode::kUsesTransparency,
                  reinterpret_cast<void*>(static_cast<intptr_t>(uses ? 1 : 0)));
  }
  int32_t CurrentObject(const CurrentObjectRecord& record) const {
    return Escape(PortEscapeCode::kCurrentObject, const_cast<CurrentObjectRecord*>(&record));
  }
  int32_t DrawCollectedText() const { return Escape(PortEscapeCode::kDrawCollectedText, nullptr); }
  int32_t Progress() const { return Escape(PortEscapeCode::kProgress, nullptr); }
  int32_t ProgressEndText() const { return Escape(PortEscapeCode::kProgressEndText, nullptr); }
  // What is drawn until EndViewport inside source is shown in destination.
  int32_t Viewport(const tagRECT& source, const tagRECT& destination) const {
    ViewportRects data{&source, &destination};
    return Escape(PortEscapeCode::kViewport, &data);
  }
  int32_t EndViewport() const { return Escape(PortEscapeCode::kEndViewport, nullptr); }
  int32_t TextStyle(const TextStyleRecord& record) const {
    return Escape(PortEscapeCode::kTextStyle, const_cast<TextStyleRecord*>(&record));
  }
  int32_t AddText(const TextRunRecord& record) const {
    return Escape(PortEscapeCode::kAddText, const_cast<TextRunRecord*>(&record));
  }
  // One object of text as the host draws it: the object, the style, the
  // characters at their positions, then the drawing of what was collected
  // and the object's end. The first answer other than kDone is returned,
  // after the object was ended.
  int32_t DrawText(const CurrentObjectRecord& object, const TextStyleRecord& style,
                   const TextRunRecord& run) const {
    int32_t answer = CurrentObject(object);
    if (answer == PortResult::kDone) answer = TextStyle(style);
    if (answer == PortResult::kDone) answer = AddText(run);
    if (answer == PortResult::kDone) answer = DrawCollectedText();
    const int32_t ended = EndOfObject();
    return answer != PortResult::kDone ? answer : ended;
  }
  // Hands the engine a new host-callback block; the answer is always
  // PortResult::kNotHandled.
  int32_t SetHostCallbacks(const WPDFHostCallbacks& callbacks) const {
    return Escape(PortEscapeCode::kHostCallbacks, const_cast<WPDFHostCallbacks*>(&callbacks));
  }

  // The thumbnail of the page being exported, sent from the host's
  // draw-thumbnail callback: kDone, or kFailed when it cannot be read.
  int32_t AddThumbnail(const HostThumbnail& thumbnail) const {
    return Escape(PortEscapeCode::kThumbnail, const_cast<HostThumbnail*>(&thumbnail));
  }

  // Comments of the page being drawn: kDone, or kFailed when no page is
  // open.
  int32_t AddNote(const HostNoteRecord& record) const {
    return Escape(PortEscapeCode::kNote, const_cast<HostNoteRecord*>(&record));
  }
  int32_t AddInk(const HostInkRecord& record) const {
    return Escape(PortEscapeCode::kInk, const_cast<HostInkRecord*>(&record));
  }

  // One form control: rect in host units, code a FormControlCode; the
  // secondary list may be null.
  int32_t FormField(const FormAttributeBuffer* primary, const FormAttributeBuffer* secondary,
                    const tagRECT* rect, int32_t code) const {
    if (!Has(&WPDFPortCallbackTable::formField)) return PortResult::kNotHandled;
    FormControlBuffers buffers;
    if (primary != nullptr) {
      buffers.primary = primary->Data();
      buffers.primarySize = primary->Size();
    }
    if (secondary != nullptr) {
      buffers.secondary = secondary->Data();
      buffers.secondarySize = secondary->Size();
    }
    return table_->formField(table_->document, &buffers, const_cast<tagRECT*>(rect),
                             reinterpret_cast<void*>(static_cast<intptr_t>(code)));
  }

  bool IsRectVisible(const tagRECT& rect) const {
    if (!Has(&WPDFPortCallbackTable::isRectVisible)) return true;
    return table_->isRectVisible(table_->document, &rect) != 0;
  }
  // Lets the engine report progress and read the cancel state.
  int32_t Yield() const {
    if (!Has(&WPDFPortCallbackTable::yield)) return PortResult::kNotHandled;
    int32_t unused = 0;
    return table_->yield(table_->document, &unused);
  }
  int32_t QueryCapability(int32_t code, void* data = nullptr) const {
    if (!Has(&WPDFPortCallbackTable::queryCapability)) return 0;
    return table_->queryCapability(table_->document, code, data);
  }
  int64_t GetDeviceInfo(int32_t code, void* out = nullptr, void* in = nullptr) const {
    if (!Has(&WPDFPortCallbackTable::getDeviceInfo)) return 0;
    return table_->getDeviceInfo(table_->document, code, out, in);
  }
  // True unless a host render callback is running.
  bool IsTopLevel() const {
    if (!Has(&WPDFPortCallbackTable::isTopLevel)) return true;
    return table_->isTopLevel(table_->document) != 0;
  }
  int32_t HostCallback1(void* data) const {
    if (!Has(&WPDFPortCallbackTable::hostCallback1)) return 0;
    return table_->hostCallback1(table_->document, data);
  }
  int32_t HostCallback2(void* data) const {
    if (!Has(&WPDFPortCallbackTable::hostCallback2)) return 0;
    return table_->hostCallback2(table_->document, data);
  }
  // A 3D annotation on the page: 0 when it was added, 200 without a
  // record, 201 when it could not be made.
  int32_t Add3DObject(const WPDF3DRecord& record) const {
    return Escape(PortEscapeCode::k3DObject, const_cast<WPDF3DRecord*>(&record));
  }
  int32_t Escape(int32_t code, void* data, void* further = nullptr) const {
    if (!Has(&WPDFPortCallbackTable::escape)) return PortResult::kNotHandled;
    return table_->escape(table_->document, code, data, further);
  }

 private:
  template <typename Entry>
  bool Has(Entry WPDFPortCallbackTable::*entry) const {
    return table_ != nullptr && table_->*entry != nullptr;
  }

  DevicePort* port_;
  const WPDFPortCallbackTable* table_;
};

}  // namespace pympdf
