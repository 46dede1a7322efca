#include "interactive/WPDFTextBoxField.h"

#include <cstdlib>
#include <utility>

#include "graphics/WPDFContentContext.h"
#include "host/text/CodePage.h"
#include "interactive/WPDFAcroForm.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/PdfEscapes.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

WPDFTextBoxField::WPDFTextBoxField(WPDFContentContext* document, uint32_t objectNumber,
                                   uint32_t generation, const tagRECT& rect,
                                   std::string_view classLabel, std::u16string name)
    : WPDFWidgetAnnot(document, objectNumber, generation, rect, classLabel, std::move(name)),
      context_(document) {}

WPDFTextBoxField::~WPDFTextBoxField() = default;

bool WPDFTextBoxField::BuildAppearance(std::u16string_view text) {
  const int32_t w = std::abs(Rect().right - Rect().left);
  const int32_t h = std::abs(Rect().top - Rect().bottom);
  // The text's origin lies a point from the left and 19 points below the
  // top; in a lower box the clip hides it. The marked content is the
  // field's variable text, which a reader replaces when the value changes.
  const std::string content = FormatText(
      "1 g 0 0 %i %i re f 0 G 1 w 0.5 0.5 %i %i re s /Tx BMC q 1 1 %i %i re W n BT "
      "/Helv 12 Tf 0 g 1 %i Td (%s) Tj ET Q EMC\r\n",
      w, h, w - 1, h - 1, w - 2, h - 2, h - 19, ZuvUtf::ToHostCodePage(EscapePdfString(text)));
  return MakeAppearance(context_, w, h, content, u"Helvetica", appearance_);
}

bool WPDFTextBoxField::BeginObject(WPDFFile* file) {
  if (!BeginDictionaryObject(file)) return false;
  normalAppearance = appearance_ ? ReferenceText(*appearance_) : u"";
  return true;
}

bool WPDFTextBoxField::EndObject(WPDFFile* file) {
  const bool ok = EndDictionaryObject(file);
  // A failed write latches in the file, which fails the run.
  if (appearance_ && !Document()->IsLinearizing()) appearance_->WriteIndirectObject(file);
  return ok;
}

void WPDFTextBoxField::WriteBoxLook(WPDFDictionaryWriter& dictionary) {
  dictionary.Entry("/MK", "<< /BC [0 0 0] /BG [1 1 1] >>");
  WriteStringEntry(dictionary, "/DA", "/Helv 12 Tf 0 g");
}

}  // namespace pympdf
