#include "fonts/WPDFType1Font.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/PdfEscapes.h"

namespace pympdf {

WPDFType1Font::WPDFType1Font(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                             std::u16string_view resourceName, std::u16string_view baseFontName)
    : WPDFFont(document, objectNumber, generation, "WPDFType1Font", u"/Type1", resourceName),
      baseFontName_(baseFontName) {
  fontName = baseFontName_;
  embed = false;
  subset = false;
}

bool WPDFType1Font::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  const bool base = WPDFFont::WriteBody(file);
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/BaseFont", PdfName(subsetTag + baseFontName_));
  // Text reaches these fonts as single-byte Windows codes; without an
  // encoding readers would take StandardEncoding and misread every accent.
  // Symbol and ZapfDingbats keep their built-in encodings.
  if (baseFontName_ != u"Symbol" && baseFontName_ != u"ZapfDingbats")
    dictionary.Entry("/Encoding", "/WinAnsiEncoding");
  return base & dictionary.Result();
}

}  // namespace pympdf
