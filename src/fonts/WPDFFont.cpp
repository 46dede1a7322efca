/*
 * Makes fonts and writes the dictionary entries that all kinds share. Create picks the kind by the
 * sign of the face, fills in the fields and returns the font only if Prepare succeeds. WriteBody
 * settles the subset question from the glyphs used up to then and draws the tag, which the font
 * descriptor reads for its own name. The font's dictionary must therefore be written after its
 * text is mapped and before its descriptor.
 */
#include "fonts/WPDFFont.h"

#include <cstdlib>

#include "fonts/FontMetrics.h"
#include "fonts/WPDFType0Font.h"
#include "fonts/WPDFType1Font.h"
#include "host/fonts/CharacterMap.h"
#include "host/fonts/FontStyle.h"
#include "host/fonts/IWUGFONT.h"
#include "host/fonts/WugFace.h"
#include "host/text/ZuvString.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

WPDFFont::WPDFFont(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                   std::string_view classLabel, std::u16string_view subtype,
                   std::u16string_view resourceName)
    : WPDFObject(document, objectNumber, generation, classLabel),
      subtype_(subtype),
      resourceName_(resourceName) {}

WPDFFont::~WPDFFont() { ReleaseFontHandle(); }

std::unique_ptr<WPDFFont> WPDFFont::Create(std::u16string_view resourceName,
                                           std::u16string_view baseFontName, int32_t face,
                                           uint32_t style, WPDFFileContext* document,
                                           uint32_t objectNumber, uint32_t generation) {
  std::unique_ptr<WPDFFont> font;
  if (face < 0) {
    font = std::make_unique<WPDFType1Font>(document, objectNumber, generation, resourceName,
                                           baseFontName);
  } else {
    uint32_t engineStyle = style & FontStyle::kMask;
    WugValidateFontStyle(face, engineStyle);
    WUGFACE record;
    if (WugGetFace(face, record) == 0) return nullptr;
    const IPDFSettings& settings = document->Settings();
    int32_t allowed = 0;
    WugIsFontEmbeddingAllowed(face, engineStyle, allowed);
    // Embedding takes the setting and the face's permission, and for a font asked for by a
    // standard name the base 14 setting too. The permission starts at 0, so it is refused unless
    // the engine grants it.
    const bool embed = settings.GetEmbedFonts() && allowed != 0 &&
                       (baseFontName.empty() || settings.GetEmbedBase14());
    const std::unique_ptr<IWUGFONT> faceFont = WugCreateIWUGFONT(face, engineStyle);
    if (!faceFont || (record.format != 1 && record.format != 2)) return nullptr;
    std::u16string name = faceFont->GetName();
    // The engine's name comes first, then one made from the face and the unmasked style; the
    // record's name serves only if the result is still empty.
    if (name.empty()) name = MakeFontName(face, style);
    if (record.name.starts_with(u'@')) name.insert(0, u"@");
    if (name.empty()) name = record.name;
    font = std::make_unique<WPDFType0Font>(document, objectNumber, generation, resourceName, name,
                                           record.format);
    font->fontName = name;
    font->symbolic = (record.flags & kWugFaceText) == 0;
    font->faceFlag = record.faceFlag;
    font->embed = embed;
    // Provisional: WriteBody may still clear it. A font that is not embedded is never subset.
    font->subset = embed && settings.GetSubsetFonts();
    uint32_t codePage = 0;
    font->codePage = WugGetCodePage(face, codePage) != 0 ? codePage : 0;
  }
  // Must be set before Prepare, which would otherwise see face -1 and pass the font without
  // reading any metrics.
  font->face = face;
  font->style = style;
  font->hasBaseFontName = !baseFontName.empty();
  if (!font->Prepare()) return nullptr;
  return font;
}

bool WPDFFont::Prepare() {
  // Without a face there is nothing to measure, and metric stays at -1.
  if (face < 0) return true;
  CGlbChar first;
  CGlbChar last;
  CGlbChar defaultChar;
  const bool haveRange = WugGetFontCharRange(OpenFontHandle(1000), first, last, defaultChar) != 0;
  // Uses the handle that OpenFontHandle has just stored, so the glyph set must be built before the
  // release below.
  if (haveRange) BuildGlyphSet(fontHandle);
  ReleaseFontHandle();

  const char16_t unit = defaultChar.Code();
  // The default glyph is taken only when the character maps to exactly one glyph; otherwise it
  // keeps its initial value.
  if (const std::vector<uint16_t> glyphs = PlaceText(std::u16string_view(&unit, 1));
      glyphs.size() == 1)
    defaultGlyph = CGlbChar::Glyph(glyphs.front());

  // A face the engine cannot open has no metrics record; it cannot be
  // written, so the font is given up rather than the export.
  TalvoOpenType::OTMWrapper metrics;
  const bool read =
      GetFontMetrics(metrics, face, style & FontStyle::kMask, Document()->HostWindow());
  metric = read ? 1 : 0;
  if (!read || !metrics) return false;
  firstChar = first;
  lastChar = last;
  return true;
}

bool WPDFFont::KeepsSubset(size_t usedCount, size_t allCount, int32_t percent) {
  // percent > used / all * 100, in whole numbers: a quotient in floating
  // point rounds 29 / 100 * 100 below 29.
  if (allCount == 0) return false;
  // Both sides are 64-bit products. With 29 of 100 glyphs used, 30 percent keeps the subset (3000
  // > 2900), while 29 percent does not (2900 > 2900 is false) and the font is embedded whole.
  return static_cast<int64_t>(percent) * static_cast<int64_t>(allCount) >
         static_cast<int64_t>(usedCount) * 100;
}

std::u16string WPDFFont::MakeSubsetTag() {
  std::u16string tag;
  for (int i = 0; i < 6; ++i) tag += static_cast<char16_t>(u'A' + std::rand() % 26);
  return tag + u'+';
}

bool WPDFFont::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  // The decision can only turn a subset off, never on. The tag is drawn only if the subset stands;
  // otherwise it stays empty and names go without a prefix.
  if (subset) {
    subset =
        KeepsSubset(usedGlyphs.size(), allGlyphs.size(), Document()->Settings().GetSubsetPct());
    if (subset) subsetTag = MakeSubsetTag();
  }
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/Type", "/Font")
      .Entry("/Subtype", ZuvPlatform::ToUtf8(subtype_))
      .Entry("/Name", ZuvPlatform::ToUtf8(resourceName_));
  if (face >= 0) {
    if (WugIsVerticalFont(face) != 0) dictionary.Entry("/Talvo_IsVertical", "true");
    uint8_t charSet = 0;
    // Character set 0 gets no entry, just like a face whose set cannot be read.
    if (WugGetCharSet(face, charSet) != 0 && charSet != 0)
      dictionary.Integer("/Talvo_CharSet", charSet);
  }
  return dictionary.Result();
}

}  // namespace pympdf
