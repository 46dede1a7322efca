#pragma once
// The device context through which font metrics and font programs are read.
// Faces are reached through the font services, not through a window, so the
// context is a token: it is never null, also for a null window, and
// releasing it always succeeds.

namespace pympdf {

struct JebDeviceContext;
using HDC = JebDeviceContext*;

HDC JebGetDC(void* window);
// Nonzero when done; 0 only for a null context.
int JebReleaseDC(void* window, HDC context);

}  // namespace pympdf
