#include "fonts/WPDFCIDFontType0.h"

#include <memory>

#include "fonts/WPDFCFFFontFile.h"
#include "fonts/WPDFCIDFontDescriptor.h"
#include "fonts/WPDFType0Font.h"

namespace pympdf {

WPDFCIDFontType0::WPDFCIDFontType0(WPDFFileContext* document, uint32_t objectNumber,
                                   WPDFType0Font* parent)
    : WPDFCIDFont(
          document, objectNumber,
          {"WPDFCIDFontType0", u"/CIDFontType0", "WPDFCIDFontType0Descriptor", "/FontFile3"},
          parent) {}

bool WPDFCIDFontType0::Prepare() {
  const bool prepared = WPDFCIDFont::Prepare();
  if (ParentFont()->embed && Descriptor() != nullptr)
    Descriptor()->SetFontFile(std::make_unique<WPDFCFFFontFile>(
        Document(), Document()->NextObjectNumber(), ParentFont()));
  return prepared;
}

}  // namespace pympdf
