/*
 * Carries a face's text metrics into a font descriptor dictionary. LoadMetrics reads the record,
 * SetMetrics copies it into the fields with FlagsOf folding family, slant and character set into
 * one number, and WriteBody writes the fields. Numeric fields start at 0 and are written as they
 * stand, so the metrics have to be loaded first. The font is referred to, not owned, and its
 * subset tag is read only at writing time, so it must outlive this object.
 */
#include "fonts/WPDFFontDescriptor.h"

#include <algorithm>
#include <array>

#include "fonts/FontMetrics.h"
#include "fonts/WPDFFont.h"
#include "host/fonts/FontStyle.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/PdfEscapes.h"

namespace pympdf {

namespace {

// The Windows character sets whose faces count as nonsymbolic: ANSI, Mac,
// Greek, Turkish, Hebrew, Arabic, Baltic, Cyrillic, Thai, Eastern European
// and OEM. The East Asian sets, Vietnamese, symbol and default do not.
constexpr std::array<uint8_t, 11> kNonsymbolicCharSets = {0,   77,  161, 162, 177, 178,
                                                          186, 204, 222, 238, 255};

}  // namespace

WPDFFontDescriptor::WPDFFontDescriptor(WPDFFont* font, WPDFFileContext* document,
                                       uint32_t objectNumber, std::string_view classLabel,
                                       std::u16string_view name)
    : WPDFObject(document, objectNumber, 0, classLabel), fontName(name), font_(font) {}

int32_t WPDFFontDescriptor::FlagsOf(const FontTextMetrics& metrics, bool symbolic) {
  int32_t result = 0;
  // The family lies in some bits of a combined value, hence the mask. A family not listed here
  // adds no flag.
  switch (metrics.pitchAndFamily & FontPitchAndFamily::kFamilyMask) {
    case FontPitchAndFamily::kRoman:
      result = kSerif;
      break;
    case FontPitchAndFamily::kModern:
      result = kFixedPitch;
      break;
    case FontPitchAndFamily::kScript:
      result = kScript;
      break;
    default:
      break;
  }
  if (metrics.italic != 0) result |= kItalic;
  const bool alphabetic =
      std::ranges::find(kNonsymbolicCharSets, metrics.charSet) != kNonsymbolicCharSets.end();
  // An italic roman face that is not symbolic, with character set 0, gets 2 + 64 + 32 = 98. The
  // same face with a character set outside the table gets 2 + 64 + 4 = 70.
  result |= !symbolic && alphabetic ? kNonsymbolic : kSymbolic;
  return result;
}

void WPDFFontDescriptor::SetMetrics(const FontTextMetrics& metrics, bool symbolic) {
  ascent = metrics.ascent;
  descent = metrics.descent;
  capHeight = metrics.capHeight;
  fontBBox = metrics.fontBox;
  // Integer division drops the fraction: -125 becomes -12.
  italicAngle = metrics.italicAngle / 10;  // tenths of a degree, toward zero
  // The stem width is not taken from the metrics; the descriptor writes 0.
  stemV = 0;
  avgWidth = metrics.averageCharWidth;
  leading = metrics.lineGap;
  maxWidth = metrics.maxCharWidth;
  xHeight = metrics.xHeight;
  flags = FlagsOf(metrics, symbolic);
}

bool WPDFFontDescriptor::LoadMetrics() {
  TalvoOpenType::OTMWrapper metrics;
  const bool read = GetFontMetrics(metrics, font_->face, font_->style & FontStyle::kMask,
                                   Document()->HostWindow());
  // Guards the dereference below. If a record is present although the read reported failure, the
  // fields are still filled and the caller gets false.
  if (!metrics) return false;
  SetMetrics(*metrics, font_->symbolic);
  return read;
}

bool WPDFFontDescriptor::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/Type", "/FontDescriptor")
      .Entry("/FontName", PdfName(font_->subsetTag + fontName))
      .Integer("/Ascent", ascent)
      .Integer("/CapHeight", capHeight)
      .Integer("/Descent", descent)
      .Integer("/Flags", flags)
      .Entry("/FontBBox",
             [this](WPDFFile* f) {
               // A PDF rectangle runs left, bottom, right, top, unlike the record's left, top,
               // right, bottom, so the members are named one by one. Left -100, top 900, right
               // 1000, bottom -200 becomes [-100 -200 1000 900].
               return f->Printf("[%i %i %i %i]", fontBBox.left, fontBBox.bottom, fontBBox.right,
                                fontBBox.top);
             })
      .Integer("/ItalicAngle", italicAngle)
      .Integer("/StemV", stemV)
      .Integer("/AvgWidth", avgWidth)
      .Integer("/Leading", leading)
      .Integer("/MaxWidth", maxWidth)
      .Integer("/XHeight", xHeight);
  return dictionary.Result();
}

}  // namespace pympdf
