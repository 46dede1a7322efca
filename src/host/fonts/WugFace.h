#pragma once
// The installed faces as the font manager offers them. A face is one font
// family of the system (as fontconfig lists it) with the style files it has:
// each style file is a font file and, in a collection, the index of its
// member. A face id names a face for the life of the running font services
// (WugInitFontManager to the last WugShutdownFontManager); ids are not kept
// across a restart.
//
// A face with vertical metrics or a 'vert' feature also has a vertical twin,
// whose name is the family's with "@" in front. The twin has ids, names and
// files of its own in this interface but shares the files of its face; its
// characters are placed top to bottom with the vertical substitutes.
//
// Every function here fails (answers 0 or false) for an unknown face id and
// while the font services are not running. They may be called from any
// thread; the services serialise their own work.

#include <cstdint>
#include <string>
#include <string_view>

namespace pympdf {

// A face record.
struct WUGFACE {
  // The family name, at most 63 characters; a vertical twin's starts with "@".
  std::u16string name;
  int32_t faceId = -1;
  // 1: a Type 1 (PostScript) face; 2: an sfnt face (TrueType or OpenType
  // with 'glyf', 'CFF ' or 'CFF2' outlines).
  int32_t format = 0;
  // Set for a vertical twin; kept with the font, nothing depends on it.
  uint8_t faceFlag = 0;
  // Bit 0 set: a text face; clear: a symbol face (no Unicode character map,
  // the symbol character set, or the symbolic class of OS/2 sFamilyClass,
  // as dingbats declare).
  int32_t flags = 0;
};

inline constexpr int32_t kWugFaceText = 0x1;

// The record of a face; 0 when there is no such face.
int WugGetFace(int32_t face, WUGFACE& out);

// Finds the face of an installed family. Only a face whose own family name
// equals the one asked for is found (compared without regard to ASCII case);
// what fontconfig would substitute, its metric aliases (Helvetica for
// Nimbus Sans) and its fallbacks do not count. "@" in front of the family
// asks for its vertical twin, found only when the face has one. The character
// set, technology and style arguments do not choose between faces (a family
// is one face here). notFound is 0 and out filled when the face was found,
// else 1; the result is 1 when found, else 0.
int WugGetFaceFromFamily(std::u16string_view family, uint8_t charSet, int32_t technology,
                         uint32_t style, WUGFACE& out, int32_t& notFound);

// Replaces style (masked with 0x3FFFF) by the nearest style the face has a
// file for: the same slant first, then the nearest weight (ties go to the
// heavier one above normal weight, to the lighter one below). 0 for an
// unknown face, which leaves style unchanged.
int WugValidateFontStyle(int32_t face, uint32_t& style);

// Whether the style file of (face, style) may be embedded, from its OS/2
// fsType: restricted licence (0x0002) without preview-and-print (0x0004) or
// editable (0x0008) embedding refuses, and so does bitmap-only embedding
// (0x0200); anything else (no OS/2 table included) allows. allowed is set to
// 1 or 0; the result is 1 when the face is known.
int WugIsFontEmbeddingAllowed(int32_t face, uint32_t style, int32_t& allowed);

// The Windows code page of the face's character set (see WugGetCharSet):
// 1252, 932, 936, 949, 950, 42 for symbol faces and so on. 0 when the face
// is unknown or its character set has no code page.
int WugGetCodePage(int32_t face, uint32_t& codePage);

// Nonzero for a vertical twin ("@" face).
int WugIsVerticalFont(int32_t face);

// The face's character set (FontCharSet.h) from the code-page ranges of its
// OS/2 table; a face without them is a symbol face when it has no Unicode
// character map and ANSI otherwise. Nonzero when set.
int WugGetCharSet(int32_t face, uint8_t& charSet);

// The PostScript name of the face's normal style file (FT_Get_Postscript_Name),
// at most 63 characters. 0 when the face is unknown or its file has no
// PostScript name.
int WugGetPostScriptFaceName(int32_t face, std::u16string& name);

// The face of the user's default sans-serif font as fontconfig chooses it,
// and of the one for the user's Chinese, Japanese or Korean text (Japanese
// when the locale is none of these); -1 when there is no such face or the
// services are stopped.
int32_t WugGetDefaultFontNum();
int32_t WugGetDefaultFarEastFontNum();

// Whether the user's locale (LC_ALL, LC_CTYPE, then LANG) is Chinese,
// Japanese or Korean, whose texts want the Far East default font.
bool QivIsFarEastWindow();

}  // namespace pympdf
