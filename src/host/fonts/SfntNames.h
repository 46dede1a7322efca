#pragma once
// Texts of a face's name table. The records come from the installed font
// file, so their bytes are decoded defensively: UTF-16BE for the Unicode and
// Windows platforms (an odd trailing byte is dropped, an unpaired surrogate
// becomes U+FFFD) and ASCII for the Macintosh Roman encoding (other bytes
// become U+FFFD); other encodings give no text.

#include <ft2build.h>

#include <cstdint>
#include <span>
#include <string>
#include FT_FREETYPE_H

namespace pympdf::host {

std::u16string DecodeNameRecord(uint16_t platformId, uint16_t encodingId,
                                std::span<const uint8_t> bytes);

// The text of a name ID, from the best record of the face: Windows Unicode
// in US English first, then Windows Unicode in any language, then the
// Unicode platform, then Macintosh Roman in English; empty when none decodes
// to a text.
std::u16string FaceName(FT_Face face, uint16_t nameId);

}  // namespace pympdf::host
