/*
 * Builds form fields from host controls and writes the form dictionary with the objects that
 * belong to it. A factory makes the field, has its appearance ready or built, and passes it to
 * RegisterField, which puts it on the current page and in the form's list. Radio buttons take
 * another path: the button goes on the page and into a separate list, and a parent field made for
 * the first button of a name stands in the form's list for the whole group. Writing follows the
 * same split, since parent fields are on no page and so are written after the form itself.
 */
#include "interactive/WPDFAcroForm.h"

#include <string_view>
#include <utility>

#include "fonts/WPDFFontResource.h"
#include "graphics/WPDFContentContext.h"
#include "host/text/CodePage.h"
#include "interactive/WPDFCheckboxField.h"
#include "interactive/WPDFFormAction.h"
#include "interactive/WPDFPushButtonField.h"
#include "interactive/WPDFRadioButtonField.h"
#include "pdf/document/WPDFPage.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/WPDFString.h"
#include "settings/PDFVersion.h"

namespace pympdf {

namespace {

// A white (normal) or grey (down) box with a black border; the on states
// clip to the inside and show ZapfDingbats' check mark.
constexpr std::string_view kCheckOn =
    "1 g 0 0 15 16 re f 0 G 1 w 0.5 0.5 14 15 re s q 1 1 13 14 re W n BT /ZaDb 18.0238 Tf 0 g  "
    "1 0 0 1 -0.124 1.5205 Tm (4) Tj ET Q\r\n";
// The line is 1 wide and runs from 0.5 to 14.5 across, so its outer edges fall on 0 and 15,
// exactly the width of the stream's box.
constexpr std::string_view kCheckOff = "1 g 0 0 15 16 re f 0 G 1 w 0.5 0.5 14 15 re s\r\n";
constexpr std::string_view kCheckDownOn =
    "0.749 g 0 0 15 16 re f 0 G 1 w 0.5 0.5 14 15 re s q 1 1 13 14 re W n BT /ZaDb 18.0238 Tf "
    "0 g  1 0 0 1 -0.124 1.5205 Tm (4) Tj ET Q\r\n";
constexpr std::string_view kCheckDownOff = "0.749 g 0 0 15 16 re f 0 G 1 w 0.5 0.5 14 15 re s\r\n";

// A ring of radius 22.5 about the middle, filled white or grey; the on
// states add a black disc of radius 12.5.
constexpr std::string_view kRing =
    "25 47.5 m 37.3925 47.5 47.5 37.3925 47.5 25 c 47.5 12.6075 37.3925 2.5 25 2.5 c 12.6075 "
    "2.5 2.5 12.6075 2.5 25 c 2.5 37.3925 12.6075 47.5 25 47.5 c b*";
// This is appended straight to the ring, so the leading space keeps its first number apart from
// the ring's closing operator. The fill turns black here, after the ring has been filled in its
// own colour.
constexpr std::string_view kDot =
    " 0.000 g 25 37.5 m 31.8845 37.5 37.5 31.8845 37.5 25 c 37.5 18.1155 31.8845 12.5 25 12.5 c "
    "18.1155 12.5 12.5 18.1155 12.5 25 c 12.5 31.8845 18.1155 37.5 25 37.5 c b*";

// The size is the box the content's coordinates are drawn for. showsText marks content that
// selects a font, which then has to be given to the stream when it is made.
struct SharedStream {
  int32_t width;
  int32_t height;
  std::string content;
  bool showsText;
};

// Built once, on the first call. The position in the array is the value of Appearance, so both
// orders must change together: slot 4 is kRadioNormalOn and holds the white ring with the dot.
const std::array<SharedStream, WPDFAcroForm::kAppearanceCount>& SharedStreams() {
  static const std::array<SharedStream, WPDFAcroForm::kAppearanceCount> streams = [] {
    const std::string normal = "0.000 G 1.000 g ";
    const std::string down = "0.000 G 0.749 g ";
    const std::string ring(kRing);
    const std::string dot(kDot);
    return std::array<SharedStream, WPDFAcroForm::kAppearanceCount>{{
        {15, 16, std::string(kCheckOn), true},
        {15, 16, std::string(kCheckOff), false},
        {15, 16, std::string(kCheckDownOn), true},
        {15, 16, std::string(kCheckDownOff), false},
        {50, 50, normal + ring + dot + "\r\n", false},
        {50, 50, normal + ring + "\r\n", false},
        {50, 50, down + ring + dot + "\r\n", false},
        {50, 50, down + ring + "\r\n", false},
    }};
  }();
  return streams;
}

constexpr auto kNoFace = WPDFResources::FaceLookup::kNone;

}  // namespace

// The number is read at the time of the call, so a text kept across a renumbering would still name
// the old one. Digits, spaces and "R" are ASCII, which lets the characters be widened one by one.
std::u16string ReferenceText(const WPDFObject& object) {
  const std::string text =
      std::to_string(object.ObjectNumber()) + " " + std::to_string(object.Generation()) + " R";
  return std::u16string(text.begin(), text.end());
}

// A missing stream is written as "null", which keeps each key paired with a value: "<< /On 5 0 R
// /Off null >>". onName brings its own slash.
std::u16string OnOffAppearances(std::u16string_view onName, const WPDFObject* on,
                                const WPDFObject* off) {
  const auto reference = [](const WPDFObject* object) {
    return object != nullptr ? ReferenceText(*object) : std::u16string(u"null");
  };
  return u"<< " + std::u16string(onName) + u" " + reference(on) + u" /Off " + reference(off) +
         u" >>";
}

WPDFAcroForm::WPDFAcroForm(WPDFContentContext* document, uint32_t objectNumber)
    : WPDFObject(document, objectNumber, 0, "WPDFAcroForm"),
      context_(document),
      defaultResources_(document, document->DocumentResources()) {
  linearizationPart = 3;
}

WPDFAcroForm::~WPDFAcroForm() = default;

// The constructor does not add these fonts, so this has to be called before the form is written:
// the default appearance names Helvetica by its resource name.
bool WPDFAcroForm::CreateDefaultResources() {
  if (defaultResources_.AddFontByName(u"ZapfDingbats", kNoFace) == nullptr) return false;
  return defaultResources_.AddFontByName(u"Helvetica", kNoFace) != nullptr;
}

// Without a current page the field is dropped and destroyed here. The page is given the object
// before ownership moves into the list; the move leaves its address unchanged.
bool WPDFAcroForm::RegisterField(std::unique_ptr<WPDFWidgetAnnot> field) {
  WPDFPage* page = context_->CurrentPage();
  if (page == nullptr) return false;
  page->AddAnnot(*field);
  fields_.push_back(std::move(field));
  return true;
}

// first must be the start of a group of four, kCheckNormalOn or kRadioNormalOn. Slots already
// filled are passed over, so a second check box makes no new streams and a call after a failure
// tries just those still lacking.
bool WPDFAcroForm::MakeSharedAppearances(Appearance first) {
  bool ok = true;
  const size_t begin = static_cast<size_t>(first);
  for (size_t slot = begin; slot < begin + 4 && ok; ++slot) {
    if (appearances_[slot]) continue;
    const SharedStream& shared = SharedStreams()[slot];
    ok &= MakeAppearance(context_, shared.width, shared.height, shared.content,
                         shared.showsText ? u"ZapfDingbats" : u"", appearances_[slot]);
  }
  return ok;
}

bool WPDFAcroForm::AddCheckboxField(const tagRECT& rect, std::u16string_view name, bool checked) {
  if (!MakeSharedAppearances(Appearance::kCheckNormalOn)) return false;
  return RegisterField(std::make_unique<WPDFCheckboxField>(
      context_, *this, context_->NextObjectNumber(), rect, std::u16string(name), checked));
}

// The name alone does not decide, since a field of another kind may carry it too; it must also be
// a parent field.
WPDFWidgetAnnot* WPDFAcroForm::FindGroup(std::u16string_view name) const {
  for (const auto& field : fields_)
    if (field->IsParentField() && field->FieldName() == name) return field.get();
  return nullptr;
}

bool WPDFAcroForm::AddRadioButtonField(const tagRECT& rect, std::u16string_view name, bool checked,
                                       std::u16string_view value) {
  // The page is tested before anything is made, because this method adds the button to the page
  // itself rather than through RegisterField.
  WPDFPage* page = context_->CurrentPage();
  if (page == nullptr || !MakeSharedAppearances(Appearance::kRadioNormalOn)) return false;
  const std::u16string valueName = u"/" + std::u16string(value);
  auto owned =
      std::make_unique<WPDFRadioButtonField>(context_, *this, context_->NextObjectNumber(), rect,
                                             std::u16string(name), valueName, checked);
  WPDFRadioButtonField& button = *owned;
  kidWidgets_.push_back(std::move(owned));
  page->AddAnnot(button);
  // The cast holds as long as radio button groups are the one kind of field in the list that
  // answers true to IsParentField.
  auto* group = static_cast<WPDFRadioButtonField*>(FindGroup(name));
  if (group == nullptr) {
    auto parent =
        std::make_unique<WPDFRadioButtonField>(context_, *this, context_->NextObjectNumber(), rect,
                                               std::u16string(name), valueName, checked);
    group = parent.get();
    // The parent goes into the form's list but not onto the page. Two buttons of one name thus
    // give one entry here and two in kidWidgets_.
    fields_.push_back(std::move(parent));
  } else if (checked) {
    // The group's value is the checked button's, whichever joined first.
    group->TakeValueOf(button);
  }
  group->AddKid(button);
  return true;
}

bool WPDFAcroForm::AddPushButton(const tagRECT& rect, std::u16string_view name,
                                 std::u16string_view caption, ButtonAction action) {
  // Done before the action is made, so a PDF/A file spends no object number on it.
  if (IsPDFA(PDFVersionOf(context_->Settings()))) action = ButtonAction::kNone;
  std::unique_ptr<WPDFFormAction> owned;
  if (action != ButtonAction::kNone) {
    owned = std::make_unique<WPDFFormAction>(context_, context_->NextObjectNumber(), Generation(),
                                             action == ButtonAction::kReset
                                                 ? WPDFFormAction::Kind::kReset
                                                 : WPDFFormAction::Kind::kSubmit);
  }
  auto button = std::make_unique<WPDFPushButtonField>(context_, context_->NextObjectNumber(),
                                                      Generation(), rect, std::u16string(name),
                                                      std::u16string(caption), std::move(owned));
  const bool drawn = button->BuildAppearances();
  // Registering comes first in the test so that a button that could not be drawn is still kept;
  // the other way round, it would be lost.
  return RegisterField(std::move(button)) && drawn;
}

bool WPDFAcroForm::AddTextField(const tagRECT& rect, std::u16string_view name,
                                std::u16string_view value, WPDFTextField::Lines lines) {
  auto field =
      std::make_unique<WPDFTextField>(context_, context_->NextObjectNumber(), Generation(), rect,
                                      std::u16string(name), std::u16string(value), lines);
  const bool drawn = field->BuildAppearance(value);
  return RegisterField(std::move(field)) && drawn;
}

bool WPDFAcroForm::AddChoiceField(const tagRECT& rect, std::u16string_view name,
                                  WPDFChoiceField::Options options, WPDFChoiceField::Kind kind) {
  // Read before the options are moved into the field, which leaves them unfit to ask.
  const std::u16string shown = options.SelectedLabel();
  auto field =
      std::make_unique<WPDFChoiceField>(context_, context_->NextObjectNumber(), Generation(), rect,
                                        std::u16string(name), std::move(options), kind);
  const bool drawn = field->BuildAppearance(shown);
  return RegisterField(std::move(field)) && drawn;
}

bool WPDFAcroForm::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  // Helvetica at the size the reader fits, in black.
  WPDFString appearance(Document(), ObjectNumber(), Generation());
  // Helv has to be a font name in the /DR written below, or a reader could not resolve it.
  appearance.SetBytes("/Helv 0 Tf 0 g");
  WPDFDictionaryWriter dictionary(file);
  dictionary.Open()
      .Entry("/Fields",
             [this](WPDFFile* f) {
               bool ok = f->Write("[");
               for (size_t i = 0; i < fields_.size() && ok; ++i) {
                 if (i > 0) ok &= f->Write(" ");
                 ok &= fields_[i]->WriteReference(f);
               }
               // The single & writes the closing bracket even after a failed reference, while the
               // answer stays false.
               return ok & f->Write("]");
             })
      .String("/DA", appearance)
      .Dictionary("/DR", [this](WPDFFile* f) { return defaultResources_.WriteDictionary(f); });
  return dictionary.Close();
}

// The form's own object is ended first, because one indirect object cannot stand inside another.
// The streams and parents then follow as objects of their own.
bool WPDFAcroForm::EndObject(WPDFFile* file) {
  bool ok = WPDFObject::EndObject(file);
  if (Document()->IsLinearizing()) return ok;
  // Slots stay null for a kind of button the document does not use, and are passed over.
  for (const auto& stream : appearances_)
    if (stream) ok &= stream->WriteIndirectObject(file);
  // Other fields are left out here, since they were put on a page with their widget.
  for (size_t i = 0; i < fields_.size() && ok; ++i)
    if (fields_[i]->IsParentField()) ok &= fields_[i]->WriteIndirectObject(file);
  return ok;
}

}  // namespace pympdf
