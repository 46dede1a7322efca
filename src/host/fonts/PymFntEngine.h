#pragma once
// The font engine: instances of a face in one style, through which glyphs,
// outlines, metrics and font files are read. An instance stands for the
// style file that WugValidateFontStyle picks for the style, opened through
// FreeType. Instances are shared and reference-counted: asking again for the
// same face, style and size returns the same instance, and an instance
// released by everyone stays open for a while, so text that asks for an
// instance per character opens each font file once.
//
// Every instance must be released once for every time it was created. An
// instance still held when the font services stop loses its file (every
// query on it fails) and is freed by its last release.

#include <cstdint>
#include <vector>

#include "host/fonts/CGlbChar.h"
#include "host/fonts/JebDeviceContext.h"

namespace pympdf {

// An opened face in one style; only the font engine makes and frees them.
struct PymFntInstance;
using FontHandle = PymFntInstance*;

class PymFntEngine {
 public:
  // The instance of (face, style AND 0x3FFFF) at size units per em (1000
  // unless given; outlines and metrics are given in those units, y up). The
  // device context may be null. None for an unknown face, a size below 1, a
  // file FreeType cannot open, or while the services are not running.
  FontHandle CreateInstance(HDC context, int32_t face, uint32_t style, int32_t size = 1000);
  // Releases one reference; none is allowed.
  void ReleaseInstance(FontHandle instance);
  // The characters of the face's character map, ascending, as character codes
  // (glyph-index flag clear); characters beyond the Basic Multilingual Plane
  // are left out, since a code holds 16 bits. The result is their number.
  int32_t GetCharacters(FontHandle instance, std::vector<CGlbChar>& out);
};

// The process's font engine; its operations fail while the font services are
// not running.
PymFntEngine* PYMFNTGetFontEngine();

namespace host {
// How many times a font file has been opened since the process started.
uint64_t FontFileOpenCountForTesting();
}  // namespace host

}  // namespace pympdf
