#pragma once
// One font-engine instance of a face and style, held for one use and
// released when it goes: the glyph services open one around every query.

#include <cstdint>

#include "host/fonts/FontStyle.h"
#include "host/fonts/PymFntEngine.h"

namespace pympdf {

class FontEngineInstance {
 public:
  // The style is masked for the engine here; the context may be null.
  FontEngineInstance(int32_t face, uint32_t style, int32_t size = 1000, HDC context = nullptr)
      : handle_(
            PYMFNTGetFontEngine()->CreateInstance(context, face, style & FontStyle::kMask, size)) {}
  ~FontEngineInstance() { PYMFNTGetFontEngine()->ReleaseInstance(handle_); }
  FontEngineInstance(const FontEngineInstance&) = delete;
  FontEngineInstance& operator=(const FontEngineInstance&) = delete;

  // None when the engine refused.
  FontHandle get() const { return handle_; }

 private:
  FontHandle handle_;
};

}  // namespace pympdf
