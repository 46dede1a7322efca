#pragma once
// The character map of an instance's face, both ways.

#include <cstdint>

#include "host/fonts/CGlbChar.h"
#include "host/fonts/PymFntEngine.h"

namespace pympdf {

// The lowest character of the face's character map that gives the glyph,
// from a reverse map built once per face file. A vertical twin maps its
// 'vert' and 'vrt2' substitutes back to the character of the glyph they
// replace. out is left untouched when the glyph has no character, or only
// one beyond the Basic Multilingual Plane (which a 16-bit unit cannot hold);
// the result is nonzero when out was set.
int WugGetUnicodeCharForGlyphIndex(FontHandle instance, uint16_t glyph, uint16_t& out);
// The same character as a whole code point, beyond the Basic Multilingual
// Plane too; out is left untouched and the result is 0 when the glyph has
// no character.
int WugGetUnicodeScalarForGlyphIndex(FontHandle instance, uint16_t glyph, char32_t& out);

// The first and last character of the face's character map (Basic
// Multilingual Plane only) and its default character (OS/2 usDefaultChar,
// else 0), as character codes. Nonzero when read; 0 without an instance or
// for a face without characters.
int WugGetFontCharRange(FontHandle instance, CGlbChar& first, CGlbChar& last,
                        CGlbChar& defaultChar);

}  // namespace pympdf
