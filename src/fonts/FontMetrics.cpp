/*
 * Reads a face's text metrics through a window's device context, which is held only for the call.
 */
#include "fonts/FontMetrics.h"

#include "fonts/FontEngineInstance.h"
#include "host/fonts/JebDeviceContext.h"

namespace pympdf {

bool GetFontMetrics(TalvoOpenType::OTMWrapper& out, int32_t face, uint32_t style, void* window) {
  const HDC context = JebGetDC(window);
  bool ok = context != nullptr;
  {
    const FontEngineInstance instance(face, style, 1000, context);
    if (instance.get() != nullptr) ok = WugGetFontTextMetricsRaw(instance.get(), out) != 0;
  }
  // A single & makes the release run even after a failure.
  return ok & (JebReleaseDC(window, context) != 0);
}

}  // namespace pympdf
