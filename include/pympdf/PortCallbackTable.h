#pragma once
// The table of callback functions the engine hands to the host's device
// port when an export begins. The host's graphics library draws each page
// by calling these entries, passing the document entry back as the first
// argument of every callback. Entries the port does without stay null; a
// host calls only entries that are set.
//
// Lengths and coordinates are host units (1/254000 inch, y upwards). The
// drawing and escape entries answer the codes of PortResult
// (pympdf/EscapeCodes.h); the queries answer values.

#include <cstddef>
#include <cstdint>

#include "pympdf/ClipRecord.h"
#include "pympdf/DisplayAttributes.h"
#include "pympdf/HostImage.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

struct WCoonsMesh;  // a host gradient mesh

struct WPDFPortCallbackTable {
  using QueryCapabilityFn = int32_t (*)(void* document, int32_t code, void* data);
  // Image kind, placement rectangle, matrix and the frame rectangle, then
  // a host pointer and value passed on unchanged.
  using DrawImageFn = int32_t (*)(void* document, const DISPATTRIB* attributes, UDIIMG* image,
                                  int32_t kind, const tagRECT* placement, const MATRIX* matrix,
                                  const tagRECT* frame, void* hostPointer, int64_t hostValue);
  using FormFieldFn = int32_t (*)(void* document, void* first, void* second, void* third);
  // bounds: the object's bounding rectangle, or null.
  using DrawPolycurveFn = int32_t (*)(void* document, const DISPATTRIB* attributes, int32_t count,
                                      const tagPOINT* points, const uint8_t* nodeTypes,
                                      const tagRECT* bounds);
  // 1 when some of the rectangle lies inside every clip in force.
  using IsRectVisibleFn = int32_t (*)(void* document, const tagRECT* rect);
  using IsTopLevelFn = int32_t (*)(void* document);
  // Reports progress; data must not be null.
  using YieldFn = int32_t (*)(void* document, void* data);
  // The matrix's translations are host units.
  using PushTransformFn = int32_t (*)(void* document, const MATRIX* matrix);
  using PopTransformFn = int32_t (*)(void* document);
  // 1 when the host's render callback was called.
  using HostCallbackFn = int32_t (*)(void* document, void* data);
  using GetDeviceInfoFn = int64_t (*)(void* document, int32_t code, void* out, void* in);
  // The mesh outline is a polycurve clip of count points.
  using DrawMeshFn = int32_t (*)(void* document, void* first, const WCoonsMesh* mesh, void* third,
                                 int32_t count, const tagPOINT* points, const uint8_t* nodeTypes,
                                 void* last);
  using EscapeFn = int32_t (*)(void* document, int32_t code, void* data, void* further);

  static constexpr size_t kEntryCount = 30;

  void* reserved0 = nullptr;
  void* reserved1 = nullptr;
  QueryCapabilityFn queryCapability = nullptr;  // 2
  void* reserved3 = nullptr;
  DrawImageFn drawImage = nullptr;  // 4
  FormFieldFn formField = nullptr;  // 5
  void* reserved6 = nullptr;
  DrawPolycurveFn drawPolycurve = nullptr;  // 7
  IsRectVisibleFn isRectVisible = nullptr;  // 8
  void* reserved9 = nullptr;
  void* reserved10 = nullptr;
  IsTopLevelFn isTopLevel = nullptr;  // 11
  YieldFn yield = nullptr;  // 12
  PushTransformFn pushTransform = nullptr;  // 13
  PopTransformFn popTransform = nullptr;  // 14
  void* reserved15 = nullptr;
  void* reserved16 = nullptr;
  void* reserved17 = nullptr;
  HostCallbackFn hostCallback2 = nullptr;  // 18
  HostCallbackFn hostCallback1 = nullptr;  // 19
  void* reserved20 = nullptr;
  void* reserved21 = nullptr;
  void* reserved22 = nullptr;
  GetDeviceInfoFn getDeviceInfo = nullptr;  // 23
  DrawMeshFn drawMesh = nullptr;  // 24
  void* reserved25 = nullptr;
  EscapeFn escape = nullptr;  // 26
  void* reserved27 = nullptr;
  void* reserved28 = nullptr;
  void* document = nullptr;  // 29: the engine's document writer of the run
};

static_assert(sizeof(WPDFPortCallbackTable) == WPDFPortCallbackTable::kEntryCount * sizeof(void*));
static_assert(offsetof(WPDFPortCallbackTable, queryCapability) == 2 * sizeof(void*));
static_assert(offsetof(WPDFPortCallbackTable, drawPolycurve) == 7 * sizeof(void*));
static_assert(offsetof(WPDFPortCallbackTable, hostCallback2) == 18 * sizeof(void*));
static_assert(offsetof(WPDFPortCallbackTable, getDeviceInfo) == 23 * sizeof(void*));
static_assert(offsetof(WPDFPortCallbackTable, escape) == 26 * sizeof(void*));
static_assert(offsetof(WPDFPortCallbackTable, document) == 29 * sizeof(void*));

}  // namespace pympdf
