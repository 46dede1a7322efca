#pragma once
// Questions the host's graphics library answers about its fills.

#include <span>

#include "pympdf/HostFill.h"
#include "pympdf/HostOutline.h"
#include "pympdf/HostTypes.h"
#include "pympdf/IPDFEngine.h"

namespace pympdf {

// A vector pattern with transparent parts cannot be written as a plain
// tiling pattern.
inline bool GFXIsVectorPatternTransparent(const RUV_FILL* fill, const WPDFHostCallbacks*) {
  return fill != nullptr && fill->pattern != nullptr && fill->pattern->transparent;
}

// The block of a memory handle, locked until MEMMANUnlock; null for a
// handle that holds none.
inline void* MEMMANLock(MEMMAN_HANDLE* handle) {
  if (handle == nullptr || handle->block == nullptr) return nullptr;
  ++handle->locks;
  return handle->block;
}
inline void MEMMANUnlock(MEMMAN_HANDLE* handle) {
  if (handle != nullptr && handle->locks > 0) --handle->locks;
}

// The extent of a path stroked with the outline: the box of its points (a
// curve stays inside the box of its control points) grown by the farthest
// the pen can reach from the path: half its width, stretched by its nib
// and its own matrix, further at square caps and as far as the miter
// limit lets a corner reach at miter joins. It stops at the 32-bit range.
tagRECT GFXGetOutlineBBox(const RUV_OUTLINE& outline, std::span<const tagPOINT> points);

}  // namespace pympdf
