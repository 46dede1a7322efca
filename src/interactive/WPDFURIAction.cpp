/*
 * Writes a URI action as a small dictionary holding its type, its kind and the target.
 */
#include "interactive/WPDFURIAction.h"

#include "host/text/CodePage.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/WPDFString.h"

namespace pympdf {

WPDFURIAction::WPDFURIAction(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                             std::u16string uri)
    : WPDFObject(document, objectNumber, generation, "WPDFURIAction"), uri_(std::move(uri)) {}

bool WPDFURIAction::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFString uri(Document(), ObjectNumber(), Generation());
  // Set as bytes, unlike titles and field names, which use SetUnicode: the PDF standard expects
  // /URI to be an ASCII string.
  uri.SetBytes(ZuvUtf::ToHostCodePage(uri_));
  WPDFDictionaryWriter dictionary(file);
  return dictionary.Entry("/Type", "/Action").Entry("/S", "/URI").String("/URI", uri).Result();
}

}  // namespace pympdf
