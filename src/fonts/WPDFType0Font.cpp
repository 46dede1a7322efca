#include "fonts/WPDFType0Font.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/object/WPDFWriteRedirectObject.h"
#include "pdf/syntax/PdfEscapes.h"
#include "pdf/syntax/WPDFString.h"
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

bool WPDFType0Font::Prepare() {
  cffConversion =
      faceFormat == 1 || (faceFormat == 2 && embed && Document()->Settings().GetConvertTrueType());
  encodingName_ = IsVertical() ? u"Identity-V" : u"Identity-H";
  const bool prepared = WPDFFont::Prepare();
  descendant_ = std::make_unique<WPDFWriteRedirectObject>(
      Document(), Document()->NextObjectNumber(), 0, "WPDFCIDFontType2",
      [this](WPDFFile* file) { return WriteDescendant(file); });
  descriptor_ = std::make_unique<WPDFWriteRedirectObject>(
      Document(), Document()->NextObjectNumber(), 0, "WPDFFontDescriptor",
      [this](WPDFFile* file) { return WriteDescriptor(file); });
  return prepared;
}

bool WPDFType0Font::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  const bool base = WPDFFont::WriteBody(file);
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/BaseFont", PdfName(subsetTag + baseFontName_))
      .Entry("/Encoding", PdfName(encodingName_))
      .Entry("/DescendantFonts", [this](WPDFFile* f) {
        return f->Write("[ ") & descendant_->WriteReference(f) & f->Write(" ]");
      });
  return base & dictionary.Result();
}

bool WPDFType0Font::EndObject(WPDFFile* file) {
  bool ok = EndDictionaryObject(file);
  if (Document()->IsLinearizing()) return ok;
  ok &= descendant_->WriteIndirectObject(file);
  return ok & descriptor_->WriteIndirectObject(file);
}

bool WPDFType0Font::WriteDescendant(WPDFFile* file) {
  WPDFString registry(Document(), descendant_->ObjectNumber(), descendant_->Generation());
  registry.SetBytes("Adobe");
  WPDFString ordering(Document(), descendant_->ObjectNumber(), descendant_->Generation());
  ordering.SetBytes("Identity");
  WPDFDictionaryWriter dictionary(file);
  dictionary.Open()
      .Entry("/Type", "/Font")
      .Entry("/Subtype", "/CIDFontType2")
      .Entry("/BaseFont", PdfName(subsetTag + baseFontName_))
      .InlineDictionary("/CIDSystemInfo",
                        [&](WPDFDictionaryWriter& info) {
                          info.String("/Registry", registry)
                              .String("/Ordering", ordering)
                              .Integer("/Supplement", 0);
                        })
      .Reference("/FontDescriptor", *descriptor_)
      .Entry("/CIDToGIDMap", "/Identity");
  return dictionary.Close();
}

bool WPDFType0Font::WriteDescriptor(WPDFFile* file) {
  WPDFDictionaryWriter dictionary(file);
  dictionary.Open()
      .Entry("/Type", "/FontDescriptor")
      .Entry("/FontName", PdfName(subsetTag + baseFontName_))
      .Integer("/Flags", symbolic ? 4 : 32)
      .Entry("/FontBBox", "[0 -200 1000 900]")
      .Integer("/ItalicAngle", 0)
      .Integer("/Ascent", 900)
      .Integer("/Descent", -200)
      .Integer("/CapHeight", 700)
      .Integer("/StemV", 80);
  return dictionary.Close();
}

}  // namespace pympdf
