// The note of a page that holds PostScript: the text the host localizes,
// in a closed note just left of the page's top left corner, so that it
// covers as little of the page as a note can.

#include <cmath>
#include <memory>

#include "host/port/ZuvMath.h"
#include "host/text/FrameworkResources.h"
#include "interactive/WPDFTextAnnot.h"
#include "pdf/document/WPDFPage.h"

namespace pympdf {

namespace {

constexpr std::u16string_view kNoteText = u"2d6f4060-d067-478f-b850-d94b28fbc442";
constexpr std::u16string_view kNoteTitle = u"dc4536d4-6910-477a-a890-a5c73e1db0b0";

}  // namespace

bool WPDFPage::AddPostScriptNote() {
  if (postScriptNoteAdded) return true;
  const auto top = static_cast<int32_t>(std::ceil(ZuvMath::ToPoints(Height())));
  const tagRECT rect{-30, top, 250, top - 150};
  auto note = std::make_unique<WPDFTextAnnot>(Document(), Document()->NextObjectNumber(),
                                              Generation(), rect, "WPDFTextAnnot");
  note->contents = Framework::Resources::GetString(kNoteText);
  note->title = Framework::Resources::GetString(kNoteTitle);
  AddAnnot(std::move(note));
  postScriptNoteAdded = true;
  return true;
}

}  // namespace pympdf
