#include "fonts/WPDFCIDFontType2.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"

namespace pympdf {

WPDFCIDFontType2::WPDFCIDFontType2(WPDFFileContext* document, uint32_t objectNumber,
                                   WPDFType0Font* parent)
    : WPDFCIDFont(
          document, objectNumber,
          {"WPDFCIDFontType2", u"/CIDFontType2", "WPDFCIDFontType2Descriptor", "/FontFile2"},
          parent) {}

bool WPDFCIDFontType2::WriteBody(WPDFFile* file) {
  if (!WPDFCIDFont::WriteBody(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/CIDToGIDMap", "/Identity");
  return dictionary.Result();
}

}  // namespace pympdf
