#pragma once
// What the host hands over with its 3D escape: the kind of 3D data, the
// data itself, where the annotation lies, the poster image shown while the
// 3D content is not active, and the host's cameras. The camera entries keep
// the host's own layout of 120 bytes each.

#include <cstdint>

#include "pympdf/HostImage.h"
#include "pympdf/HostTypes.h"
#include "pympdf/IPDFDataStream.h"

namespace pympdf {

struct WPDF3DCameraEntry {
  const char16_t* name = nullptr;  // NUL-terminated; null is an empty name
  double position[3] = {};
  double axis[3] = {};  // the rotation axis, used as given
  double angle = 0;  // radians
  double distance = 0;  // of the orbit
  // Radians; greater than 0 for a perspective view, otherwise an
  // orthographic one whose scale is the negated value times 0.1.
  double fieldOfView = 0;
  uint8_t renderFlags = 0;
  uint8_t reserved[7] = {};
  double background[3] = {};  // red, green, blue in 0 to 1
  // Added, times 1.1, to the orbit distance of an orthographic view.
  double extent = 0;
};
static_assert(sizeof(WPDF3DCameraEntry) == 120, "the host lays camera entries out in 120 bytes");

struct WPDF3DRecord {
  const char16_t* typeName = nullptr;  // "U3D" or "PRC", in any case
  IPDFDataStream* data = nullptr;
  // Host units, y growing upwards.
  const tagRECT* rect = nullptr;
  const UDIIMG* poster = nullptr;  // null for none
  // The host's vector: first, end and capacity. Entry 0 is the host's own
  // current camera and never becomes a view.
  const WPDF3DCameraEntry* cameras = nullptr;
  const WPDF3DCameraEntry* camerasEnd = nullptr;
  const WPDF3DCameraEntry* camerasCapacity = nullptr;
};

}  // namespace pympdf
