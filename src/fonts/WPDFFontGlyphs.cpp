// The glyph services of the font objects: placement, widths, used glyphs,
// the face's glyph set and the engine handle.

#include <algorithm>
#include <memory>

#include "fonts/CharacterPlacement.h"
#include "fonts/FontEngineInstance.h"
#include "fonts/WPDFFont.h"
#include "host/fonts/CharacterMap.h"
#include "host/fonts/FontInformer.h"
#include "host/fonts/FontStyle.h"
#include "host/fonts/GlyphOutline.h"
#include "host/fonts/WugFace.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

namespace {

constexpr int32_t kVerticalGlyphWidth = 880;

// A code that is not flagged as a glyph index counts as glyph 0, so a character code is never
// taken for a glyph id.
uint32_t GlyphIdOf(CGlbChar glyph) { return glyph.GetGlyphIndexFlag() ? glyph.Code() : 0; }

}  // namespace

// The font holds one handle at a time. A second call ends the first, so a handle returned earlier
// must not be used after it.
FontHandle WPDFFont::OpenFontHandle(int32_t size) {
  // A handle still held would otherwise keep its reference for ever.
  ReleaseFontHandle();
  fontHandle = PYMFNTGetFontEngine()->CreateInstance(nullptr, face, style & FontStyle::kMask, size);
  return fontHandle;
}

void WPDFFont::ReleaseFontHandle() {
  if (fontHandle != nullptr) PYMFNTGetFontEngine()->ReleaseInstance(fontHandle);
  // Clearing the pointer makes a repeated call do nothing, so each reference is given back once.
  fontHandle = nullptr;
}

// Ids above 0xFFFF are turned away before the cast, which would wrap 0x10000 to glyph 0 and
// measure the wrong glyph. A failure gives width 0.
int32_t WPDFFont::MeasureGlyph(uint32_t glyphId) const {
  const FontEngineInstance instance(face, style);
  WugGlyphOutline outline;
  if (instance.get() == nullptr || glyphId > 0xFFFF ||
      !WugGetGlyphOutlineData(instance.get(), CGlbChar::Glyph(static_cast<uint16_t>(glyphId)),
                              outline))
    return 0;
  return outline.AdvanceWidth();
}

// Each glyph is measured once and then served from widthMap; a failed measurement is kept as 0
// too. A vertical font answers with the constant and leaves the map alone.
int32_t WPDFFont::GetGlyphWidth(CGlbChar glyph) {
  if (IsVertical()) return kVerticalGlyphWidth;
  const uint32_t id = GlyphIdOf(glyph);
  if (const auto cached = widthMap.find(id); cached != widthMap.end()) return cached->second;
  const int32_t width = MeasureGlyph(id);
  widthMap.emplace(id, width);
  return width;
}

bool WPDFFont::IsSpaceGlyph(CGlbChar glyph) {
  const FontEngineInstance instance(face, style);
  if (instance.get() == nullptr) return false;
  uint16_t unicode = 0;
  WugGetUnicodeCharForGlyphIndex(instance.get(), static_cast<uint16_t>(GlyphIdOf(glyph)), unicode);
  return unicode == 32;
}

// Records the measured width even for a vertical font, where GetGlyphWidth gives the constant. A
// repeated call changes nothing, since the sets and maps keep their first entry.
void WPDFFont::UseGlyph(uint32_t glyphId) {
  usedGlyphs.insert(glyphId);
  if (const auto cached = widthMap.find(glyphId); cached != widthMap.end()) {
    usedWidths.emplace(glyphId, cached->second);
    return;
  }
  const int32_t width = MeasureGlyph(glyphId);
  allGlyphs.insert(glyphId);
  widthMap.emplace(glyphId, width);
  usedWidths.emplace(glyphId, width);
}

std::vector<uint16_t> WPDFFont::PlaceText(std::u16string_view text) const {
  const FontEngineInstance instance(face, style);
  CharacterPlacement placement(text.size());
  const std::span<const uint16_t> glyphs = placement.Place(instance.get(), text, codePage);
  // The glyphs are copied out because the span need not outlive the local placement.
  return {glyphs.begin(), glyphs.end()};
}

void WPDFFont::MapTextToGlyphs(std::u16string_view text, std::vector<CGlbChar>& glyphs) {
  glyphs.clear();
  if (text.empty()) return;
  for (const uint16_t id : PlaceText(text)) {
    glyphs.push_back(CGlbChar::Glyph(id));
    UseGlyph(id);
  }
}

void WPDFFont::BuildGlyphSet(FontHandle handle) {
  // The set is filled only while it is empty, so this has to run before UseGlyph measures a first
  // glyph and adds it.
  if (!allGlyphs.empty() || handle == nullptr) return;
  if (faceFormat != 1) {
    const auto informer = WugCreateFontInformer(handle);
    const uint32_t count = informer ? informer->GlyphCount() : 0;
    // A generated CFF program has no place for glyph 0.
    const uint32_t first = Document()->Settings().GetConvertTrueType() ? 1 : 0;
    for (uint32_t glyph = first; glyph < count; ++glyph) allGlyphs.insert(glyph);
    return;
  }
  std::vector<CGlbChar> characters;
  PYMFNTGetFontEngine()->GetCharacters(handle, characters);
  for (const CGlbChar character : characters) {
    const char16_t unit = character.Code();
    const std::vector<uint16_t> glyphs = PlaceText(std::u16string_view(&unit, 1));
    // A character that places as several glyphs, or as none, adds nothing to the set.
    if (glyphs.size() == 1) allGlyphs.insert(glyphs.front());
  }
}

// Falls back to the first 64 units of the face name when there is no PostScript name, and gives an
// empty name for an unknown face. A fallback name "My Face" in bold italic becomes
// "MyFace,BoldItalic".
std::u16string MakeFontName(int32_t face, uint32_t style) {
  std::u16string name;
  if (WugGetPostScriptFaceName(face, name) == 0) {
    WUGFACE record;
    if (WugGetFace(face, record) == 0) return {};
    name = record.name.substr(0, 64);
  }
  std::erase(name, u' ');
  const bool bold = FontStyle::IsBold(style);
  const bool italic = FontStyle::IsItalic(style);
  if (bold || italic) name += u',';
  if (bold) name += u"Bold";
  if (italic) name += u"Italic";
  return name;
}

}  // namespace pympdf
