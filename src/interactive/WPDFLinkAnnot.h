#pragma once
// A link annotation: a rectangle of a page that takes the reader to a
// named destination of the document, or to a URI through the action it
// owns. Links are borderless and do not highlight.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "interactive/WPDFAnnot.h"

namespace pympdf {

class WPDFPage;
class WPDFURIAction;

class WPDFLinkAnnot : public WPDFAnnot {
 public:
  // destination: the name of a destination in the document's name tree,
  // empty for a link through an action.
  WPDFLinkAnnot(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                const tagRECT& rect, std::u16string destination,
                std::unique_ptr<WPDFURIAction> action);
  ~WPDFLinkAnnot() override;

  // Slot 1, and slot 3, which writes the action after the link unless the
  // export is linearized; its answer is the link's own end alone.
  bool WriteBody(WPDFFile* file) override;
  bool EndObject(WPDFFile* file) override;

  const std::u16string& Destination() const { return destination_; }
  const WPDFURIAction* Action() const { return action_.get(); }

 private:
  uint32_t borderWidth_ = 0;
  std::u16string destination_;
  std::unique_ptr<WPDFURIAction> action_;
};

// A link to the URI on the page: the action takes the next object number,
// then the link, which joins the page's annotations.
void AddURILink(WPDFPage& page, const tagRECT& rect, std::u16string_view uri);

}  // namespace pympdf
