#include "interactive/WPDFPushButtonField.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "graphics/WPDFContentContext.h"
#include "host/text/CodePage.h"
#include "interactive/WPDFAcroForm.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/PdfEscapes.h"
#include "pdf/syntax/PrintfFormat.h"
#include "pdf/syntax/WPDFString.h"

namespace pympdf {

namespace {

// The whole box grey, a two-point bevel light along the left and top and
// dark along the right and bottom (the other way round when pressed), and
// the caption clipped to the inside, moved a point right and down when
// pressed.
constexpr std::string_view kNormal =
    "0.7529 g 0 0 %i %i re f 1.000 g 1 1 m 1 %i l %i %i l %i %i l 2 %i l 2 2 l f 0.502 g %i %i m "
    "%i 1 l 1 1 l 2 2 l %i 2 l %i %i l f q 2 2 %i %i re W n BT /Helv 12 Tf 0 g 14 8 Td (%s) Tj ET "
    "Q\r\n";
constexpr std::string_view kDown =
    "0.7529 g 0 0 %i %i re f 0.502 g 1 1 m 1 %i l %i %i l %i %i l 2 %i l 2 2 l f 1.000 g %i %i m "
    "%i 1 l 1 1 l 2 2 l %i 2 l %i %i l f q 2 2 %i %i re W n 1 0 0 1 1 -1 cm BT /Helv 12 Tf 0 g 14 "
    "8 "
    "Td (%s) Tj ET Q\r\n";

// Push-button field, and not exported with the form's data.
constexpr int64_t kPushButtonFlags = 65536 | 4;

std::string ButtonContent(std::string_view format, int32_t w, int32_t h, const std::string& text) {
  return FormatText(format, w, h, h - 1, w - 1, h - 1, w - 2, h - 2, h - 2, w - 1, h - 1, w - 1,
                    w - 2, w - 2, h - 2, w - 4, h - 4, text);
}

}  // namespace

WPDFPushButtonField::WPDFPushButtonField(WPDFContentContext* document, uint32_t objectNumber,
                                         uint32_t generation, const tagRECT& rect,
                                         std::u16string name, std::u16string caption,
                                         std::unique_ptr<WPDFFormAction> action)
    : WPDFWidgetAnnot(document, objectNumber, generation, rect, "WPDFPushButtonField",
                      std::move(name)),
      context_(document),
      caption_(std::move(caption)),
      action_(std::move(action)) {}

WPDFPushButtonField::~WPDFPushButtonField() = default;

bool WPDFPushButtonField::BuildAppearances() {
  const int32_t w = std::abs(Rect().right - Rect().left);
  const int32_t h = std::abs(Rect().top - Rect().bottom);
  const std::string caption = ZuvUtf::ToHostCodePage(EscapePdfString(caption_));
  bool ok = true;
  if (!normal_)
    ok &= MakeAppearance(context_, w, h, ButtonContent(kNormal, w, h, caption), u"Helvetica",
                         normal_);
  if (!down_ && ok)
    ok &= MakeAppearance(context_, w, h, ButtonContent(kDown, w, h, caption), u"Helvetica", down_);
  return ok;
}

bool WPDFPushButtonField::BeginObject(WPDFFile* file) {
  if (!BeginDictionaryObject(file)) return false;
  normalAppearance = normal_ ? ReferenceText(*normal_) : u"";
  downAppearance = down_ ? ReferenceText(*down_) : u"";
  return true;
}

bool WPDFPushButtonField::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  const bool widget = WPDFWidgetAnnot::WriteBody(file);
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/FT", "/Btn").Entry("/H", "/P").Integer("/Ff", kPushButtonFlags);
  // The caption as the host gave it: a hexadecimal string needs no escapes.
  WPDFString caption(Document(), ObjectNumber(), Generation());
  caption.SetUnicode(caption_);
  dictionary.Entry("/MK", [&](WPDFFile* f) {
    return f->Write("<< /BG [0.7529 0.7529 0.7529] /CA ") & caption.Write(f) & f->Write(">>");
  });
  dictionary.Entry("/BS", "<< /W 1 /S /B >>");
  if (action_) {
    dictionary.Entry("/AA", [&](WPDFFile* f) {
      return f->Write("<< /D ") & action_->WriteReference(f) & f->Write(">>");
    });
  }
  WriteStringEntry(dictionary, "/DA", "/Helv 12 Tf 0 g");
  return widget & dictionary.Result();
}

bool WPDFPushButtonField::EndObject(WPDFFile* file) {
  const bool ok = EndDictionaryObject(file);
  if (Document()->IsLinearizing()) return ok;
  // A failed write latches in the file, which fails the run.
  for (WPDFObject* owned :
       {static_cast<WPDFObject*>(normal_.get()), static_cast<WPDFObject*>(down_.get()),
        static_cast<WPDFObject*>(action_.get())})
    if (owned != nullptr) owned->WriteIndirectObject(file);
  return ok;
}

}  // namespace pympdf
