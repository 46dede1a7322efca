/*
 * Writes link annotations that lead to a named destination, to a URI action, or to whichever of
 * the two is set. The link owns its action: WriteBody refers to it by object number, and EndObject
 * writes it after the link in an ordinary export. AddURILink builds such a pair and hands it to
 * the page.
 */
#include "interactive/WPDFLinkAnnot.h"

#include "interactive/WPDFURIAction.h"
#include "pdf/document/WPDFPage.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/WPDFString.h"

namespace pympdf {

WPDFLinkAnnot::WPDFLinkAnnot(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                             const tagRECT& rect, std::u16string destination,
                             std::unique_ptr<WPDFURIAction> action)
    : WPDFAnnot(document, objectNumber, generation, rect, "WPDFLinkAnnot"),
      destination_(std::move(destination)),
      action_(std::move(action)) {}

// Defined where WPDFURIAction is a complete type, which unique_ptr needs to delete the action.
WPDFLinkAnnot::~WPDFLinkAnnot() = default;

bool WPDFLinkAnnot::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = WPDFAnnot::WriteBody(file);
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/Subtype", "/Link").Entry("/Border", [&](WPDFFile* f) {
    // The two zeros are the corner radii, and the last number is the line width, where 0 draws no
    // border.
    return f->Printf("[0 0 %i]", borderWidth_);
  });
  if (!destination_.empty()) {
    // The same text as the name tree's key, which is what a reader looks up.
    WPDFString name(Document(), ObjectNumber(), Generation());
    name.SetUnicode(destination_);
    dictionary.String("/Dest", name);
  }
  if (action_) dictionary.Reference("/A", *action_);
  // /N turns off the highlight a reader would otherwise show while the link is pressed.
  dictionary.Entry("/H", "/N");
  return ok & dictionary.Result();
}

bool WPDFLinkAnnot::EndObject(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  // The link has to end before the action begins, since indirect objects cannot be nested.
  const bool ok = EndDictionaryObject(file);
  // A failed write of the action latches in the file, which fails the run.
  if (action_ && !Document()->IsLinearizing()) action_->WriteIndirectObject(file);
  return ok;
}

// The action draws its object number before the link does, and both take the page's generation.
// The empty destination keeps /Dest out, so the link has its action alone. Ownership passes from
// the action to the link and from the link to the page.
void AddURILink(WPDFPage& page, const tagRECT& rect, std::u16string_view uri) {
  WPDFFileContext* document = page.Document();
  auto action = std::make_unique<WPDFURIAction>(document, document->NextObjectNumber(),
                                                page.Generation(), std::u16string(uri));
  page.AddAnnot(std::make_unique<WPDFLinkAnnot>(document, document->NextObjectNumber(),
                                                page.Generation(), rect, u"", std::move(action)));
}

}  // namespace pympdf
