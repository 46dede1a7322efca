/*
 * Builds and writes the dictionary of a font that addresses glyphs by id. Prepare has to succeed
 * before anything is written: it settles the writing direction and creates the objects the
 * dictionary refers to. WriteBody puts in only references to the descendant and the Unicode map,
 * leaving out whichever was not made, and EndObject writes the objects themselves. The choice
 * between the two kinds of descendant rests on the face format, the embedding and conversion
 * settings and, when those don't decide, the face's tables.
 */
#include "fonts/WPDFType0Font.h"

#include "fonts/PDFType0ToUnicodeMap.h"
#include "fonts/WPDFCIDFontType0.h"
#include "fonts/WPDFCIDFontType2.h"
#include "fonts/WPDFCIDWidths.h"
#include "host/fonts/FontInformer.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/PdfEscapes.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

WPDFType0Font::WPDFType0Font(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                             std::u16string_view resourceName, std::u16string_view baseFontName,
                             int32_t format)
    : WPDFFont(document, objectNumber, generation, "WPDFType0Font", u"/Type0", resourceName),
      baseFontName_(baseFontName) {
  faceFormat = format;
}

WPDFType0Font::~WPDFType0Font() = default;

bool WPDFType0Font::IsVertical() const {
  return !cffConversion && !baseFontName_.empty() && baseFontName_.front() == u'@';
}

const std::set<uint32_t>& WPDFType0Font::WrittenGlyphs() const {
  // The choice is made at each call and answers a reference, so one taken while no glyph was used
  // yet goes on naming the full set after glyphs are added.
  return subset && !usedGlyphs.empty() ? usedGlyphs : allGlyphs;
}

bool WPDFType0Font::HasCffTable() {
  const FontHandle handle = OpenFontHandle(1000);
  bool has = false;
  if (handle != nullptr) {
    // The informer ends with this inner block, before the handle it was made from is released.
    const std::unique_ptr<TalvoOpenType::IFontInformerOTF> informer = WugCreateFontInformer(handle);
    has = informer != nullptr && informer->HasTable(TalvoOpenType::kTagCff);
  }
  ReleaseFontHandle();
  return has;
}

bool WPDFType0Font::Prepare() {
  const bool convertTrueType = Document()->Settings().GetConvertTrueType();
  // Must be set before IsVertical is asked on the next line, which reads it. A format 2 face named
  // "@Face" gets Identity-H when embedded with conversion on, and Identity-V with conversion off.
  cffConversion = faceFormat == 1 || (faceFormat == 2 && embed && convertTrueType);
  encodingName_ = IsVertical() ? u"Identity-V" : u"Identity-H";
  widths = std::make_unique<WPDFCIDWidths>(Document(), Document()->NextObjectNumber(), this);
  // A failure here does not stop the work; it is kept and comes out in the final result.
  const bool prepared = WPDFFont::Prepare();

  // A generated CFF program, asked for or because the face's own program
  // is CFF; otherwise the face's TrueType program.
  bool cff = false;
  // This can be true while cffConversion is false: a format 2 face with a CFF table of its own
  // takes the CFF descendant yet may still be vertical. The table is looked up only when
  // conversion has not already decided, which spares opening the font.
  if (faceFormat == 1) cff = true;
  else if (faceFormat == 2) cff = (embed && convertTrueType) || HasCffTable();
  else return false;
  std::unique_ptr<WPDFCIDFont> descendant;
  if (cff)
    descendant =
        std::make_unique<WPDFCIDFontType0>(Document(), Document()->NextObjectNumber(), this);
  else
    descendant =
        std::make_unique<WPDFCIDFontType2>(Document(), Document()->NextObjectNumber(), this);
  toUnicode_ =
      std::make_unique<PDFType0ToUnicodeMap>(Document(), Document()->NextObjectNumber(), this);
  // Runs while the descendant is still a local, so Descendant() answers null until the move below.
  const bool descendantPrepared = descendant->Prepare();
  descendant_ = std::move(descendant);
  return prepared && descendantPrepared;
}

bool WPDFType0Font::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  const bool base = WPDFFont::WriteBody(file);
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/BaseFont", PdfName(TaggedName())).Entry("/Encoding", PdfName(encodingName_));
  if (toUnicode_) dictionary.Reference("/ToUnicode", *toUnicode_);
  if (descendant_)
    dictionary.Entry("/DescendantFonts", [this](WPDFFile* f) {
      return f->Write("[ ") & descendant_->WriteReference(f) & f->Write(" ]");
    });
  return base & dictionary.Result();
}

bool WPDFType0Font::EndObject(WPDFFile* file) {
  bool ok = EndDictionaryObject(file);
  if (Document()->IsLinearizing()) return ok;
  if (descendant_) ok &= descendant_->WriteIndirectObject(file);
  if (toUnicode_) ok &= toUnicode_->WriteIndirectObject(file);
  return ok;
}

}  // namespace pympdf
