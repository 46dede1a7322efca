/*
 * Reads a face's sfnt tables through FreeType and scales them to the instance's size, falling back
 * to FreeType's own face fields or to measured outlines where a table is absent. The lock is held
 * throughout, because measuring loads glyphs into the face's single glyph slot. The record is
 * built locally and handed over at the end, so an early return leaves the output empty.
 */
#include "host/fonts/FontTextMetrics.h"

#include <cmath>

#include "host/fonts/FontCharSet.h"
#include "host/fonts/FontServices.h"

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TYPE1_TABLES_H

namespace pympdf {

namespace {

namespace PF = FontPitchAndFamily;

// The top of a character's outline in font units; 0 when the face lacks it.
FT_Pos OutlineTop(const PymFntInstance& instance, char32_t character) {
  const uint32_t glyph = instance.GlyphOf(character);
  // Glyph 0 is the placeholder for missing characters, so its box must not be measured. Loading
  // unscaled keeps font units, which the caller scales once.
  if (glyph == 0 || FT_Load_Glyph(instance.face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
    return 0;
  if (instance.face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return 0;
  FT_BBox box;
  // The control box also covers off-curve points, so it can reach above the true top of a curved
  // glyph.
  FT_Outline_Get_CBox(&instance.face->glyph->outline, &box);
  return box.yMax;
}

uint8_t FamilyOf(bool fixedPitch, const TT_OS2* os2) {
  if (fixedPitch) return PF::kModern;
  if (os2 == nullptr) return PF::kDontCare;
  // The class is the high byte and the subclass the low one: 0x0802 gives 8, swiss. Unlisted
  // classes, 0 included, go on to PANOSE.
  switch (os2->sFamilyClass >> 8) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
      return PF::kRoman;
    case 8:
      return PF::kSwiss;
    case 9:
    case 12:
      return PF::kDecorative;
    case 10:
      return PF::kScript;
    default:
      break;
  }
  const uint8_t kind = os2->panose[0], serif = os2->panose[1];
  if (kind == 2) {
    if (serif >= 11 && serif <= 13) return PF::kSwiss;
    if (serif >= 2 && serif <= 10) return PF::kRoman;
  }
  if (kind == 3) return PF::kScript;
  if (kind == 4 || kind == 5) return PF::kDecorative;
  return PF::kDontCare;
}

}  // namespace

int WugGetFontTextMetricsRaw(FontHandle instance, TalvoOpenType::OTMWrapper& out) {
  out.reset();
  std::lock_guard lock(host::FontServices::Lock());
  host::FontServices* services = host::FontServices::Current();
  if (instance == nullptr || instance->face == nullptr || services == nullptr) return 0;
  const FT_Face face = instance->face;
  const PymFntInstance& in = *instance;
  auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // FreeType reports an absent OS/2 table by this version number.
  if (os2 != nullptr && os2->version == 0xFFFF) os2 = nullptr;
  const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
  PS_FontInfoRec psInfo{};
  const bool hasPsInfo = FT_Get_PS_Font_Info(face, &psInfo) == 0;

  FontTextMetrics m;
  if (os2 != nullptr) {
    m.ascent = in.Scale(os2->sTypoAscender);
    m.descent = in.Scale(os2->sTypoDescender);
    m.lineGap = in.Scale(os2->sTypoLineGap);
    m.averageCharWidth = in.Scale(os2->xAvgCharWidth);
    m.weight = os2->usWeightClass;
  } else {
    m.ascent = in.Scale(face->ascender);
    m.descent = in.Scale(face->descender);
    // The descender is negative: height 2400, ascender 1900 and descender -400 leave a gap of 100.
    m.lineGap = in.Scale(face->height - face->ascender + face->descender);
  }
  const FT_Pos capHeight =
      os2 != nullptr && os2->version >= 2 ? os2->sCapHeight : OutlineTop(in, U'H');
  const FT_Pos xHeight = os2 != nullptr && os2->version >= 2 ? os2->sxHeight : OutlineTop(in, U'x');
  m.capHeight = in.Scale(static_cast<double>(capHeight));
  m.xHeight = in.Scale(static_cast<double>(xHeight));
  if (head != nullptr)
    m.fontBox = {in.Scale(head->xMin), in.Scale(head->yMax), in.Scale(head->xMax),
                 in.Scale(head->yMin)};
  else
    m.fontBox = {in.Scale(face->bbox.xMin), in.Scale(face->bbox.yMax), in.Scale(face->bbox.xMax),
                 in.Scale(face->bbox.yMin)};
  double angle = 0;
  // The table holds 16.16 fixed point: -819200 is -12.5 degrees, stored as -125.
  if (post != nullptr) angle = post->italicAngle / 65536.0;
  else if (hasPsInfo) angle = psInfo.italic_angle;
  m.italicAngle = static_cast<int32_t>(std::lround(angle * 10));
  m.maxCharWidth = in.Scale(hhea != nullptr ? hhea->advance_Width_Max : face->max_advance_width);

  const bool fixedPitch = FT_IS_FIXED_WIDTH(face) || (os2 != nullptr && os2->panose[3] == 9);
  // A fixed-pitch sfnt face gives 0x30 + 0x02 + 0x04 = 0x36, a proportional swiss one 0x27.
  m.pitchAndFamily = static_cast<uint8_t>(FamilyOf(fixedPitch, os2) | PF::kVector |
                                          (fixedPitch ? 0 : PF::kVariablePitch) |
                                          (in.format == 2 ? PF::kTrueType : 0));
  const bool italic = (os2 != nullptr && (os2->fsSelection & 1) != 0) ||
                      (head != nullptr && (head->Mac_Style & 2) != 0) ||
                      (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  m.italic = italic ? 1 : 0;
  // Looked up by face id, so the character set belongs to the face and not to the style file
  // opened here.
  m.charSet = services->Properties(in.faceId).charSet;
  out = m;
  return 1;
}

}  // namespace pympdf
