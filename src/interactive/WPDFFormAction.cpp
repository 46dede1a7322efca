/*
 * Writes the dictionary of a form action, either a reset or a submit. The kind given at
 * construction decides the object's type name and which entries WriteBody emits; a reset is
 * finished after /S, while a submit goes on to its target.
 */
#include "interactive/WPDFFormAction.h"

#include "host/text/CodePage.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/WPDFString.h"

namespace pympdf {

WPDFFormAction::WPDFFormAction(WPDFFileContext* document, uint32_t objectNumber,
                               uint32_t generation, Kind kind)
    : WPDFObject(document, objectNumber, generation,
                 kind == Kind::kReset ? "WPDFResetFormAction" : "WPDFSubmitFormAction"),
      kind_(kind) {}

bool WPDFFormAction::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/Type", "/Action");
  // Without /Fields a reset clears every field.
  if (kind_ == Kind::kReset) return dictionary.Entry("/S", "/ResetForm").Result();
  WPDFString url(Document(), ObjectNumber(), Generation());
  url.SetBytes(ZuvUtf::ToHostCodePage(url_));
  dictionary.Entry("/S", "/SubmitForm").Entry("/F", [&](WPDFFile* f) {
    // The target is a file specification of its own, and /FS /URL tells the reader to take the
    // inner /F as a URL rather than a file path.
    return f->Write("<</FS /URL /F ") & url.Write(f) & f->Write(">>");
  });
  return dictionary.Result();
}

}  // namespace pympdf
