/*
 * Hands out one static token shared by all callers, so releasing it frees nothing.
 */
#include "host/fonts/JebDeviceContext.h"

namespace pympdf {

struct JebDeviceContext {};

HDC JebGetDC(void*) {
  static JebDeviceContext context;
  return &context;
}

int JebReleaseDC(void*, HDC context) { return context != nullptr ? 1 : 0; }

}  // namespace pympdf
