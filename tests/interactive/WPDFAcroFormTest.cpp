// The interactive form with its fields, byte for byte as the file holds
// them: the form's dictionary, the shared appearance streams of check boxes
// and radio groups, the fields' three shapes, push buttons with their
// actions, text and choice fields with their own appearances, and the
// order objects are numbered in.

#include "interactive/WPDFAcroForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fonts/WPDFFontResource.h"
#include "interactive/WPDFCheckboxField.h"
#include "interactive/WPDFChoiceField.h"
#include "interactive/WPDFFormControlAttributes.h"
#include "interactive/WPDFPushButtonField.h"
#include "interactive/WPDFRadioButtonField.h"
#include "interactive/WPDFTextField.h"
#include "pdf/document/WPDFPage.h"
#include "pympdf/FormControl.h"
#include "support/TestContext.h"
#include "support/TestFonts.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using Slot = WPDFAcroForm::Appearance;
using testing::WriteObject;

// A form on one page, numbered from 7 on: the form takes 7 and its two
// fonts 8 and 9.
struct FormFixture {
  // The body runs after document and page exist. EXPECT_TRUE is used at the end because the ASSERT
  // macros return from the function, which a constructor cannot do; a failure is recorded and the
  // test still runs on.
  FormFixture() {
    document.documentResources = std::make_unique<WPDFResources>(&document, nullptr);
    document.currentPage = &page;
    // NextObjectNumber() hands out the number after this one, so 6 makes the form 7. A changed
    // start shifts the numbers in the expected strings below.
    document.lastObjectNumber = 6;
    form = std::make_unique<WPDFAcroForm>(&document, document.NextObjectNumber());
    EXPECT_TRUE(form->CreateDefaultResources());
  }
  // The bytes hold all that writing the object produces, including further objects its end adds: a
  // push button brings its streams along. Tests that want the dictionary alone cut it out with
  // FirstObject.
  std::string Written(WPDFObject& object) { return WriteObject(object).bytes; }

  // Members are destroyed in reverse order, so the form goes first and the page next, both while
  // the document they point to still exists.
  testing::TestContext document;
  WPDFPage page{&document, 3, 1, nullptr, 1, true};
  std::unique_ptr<WPDFAcroForm> form;
};

// The order is left, top, right, bottom with y upwards: 115 - 100 = 15 wide and 700 - 684 = 16
// high, the size the shared check box streams are drawn in.
constexpr tagRECT kBox{100, 700, 115, 684};

// A call takes numbers in a fixed order: the four shared streams if its kind has none yet, the
// widget, then the parent if the radio group is new. Hence the first check box uses five numbers
// and the second only one.
TEST(WPDFAcroForm, FieldsAreNumberedAfterTheStreamsTheyFirstNeed) {
  FormFixture f;
  ASSERT_TRUE(f.form->AddCheckboxField(kBox, u"agree", true));  // streams 10-13, 14
  ASSERT_TRUE(f.form->AddRadioButtonField(kBox, u"size", false, u"S"));  // 15-18, 19, parent 20
  ASSERT_TRUE(f.form->AddRadioButtonField(kBox, u"size", true, u"M"));  // 21
  ASSERT_TRUE(f.form->AddCheckboxField(kBox, u"news", false));  // 22
  ASSERT_TRUE(f.form->AddRadioButtonField(kBox, u"Size", false, u"L"));  // 23, parent 24
  // The group "size" is joined again after "Size" was made, so the search must reach back past the
  // newest group.
  ASSERT_TRUE(f.form->AddRadioButtonField(kBox, u"size", false, u"XL"));  // 25
  // Only groups are looked for: the check box of that name is none.
  ASSERT_TRUE(f.form->AddRadioButtonField(kBox, u"agree", false, u"A"));  // 26, parent 27

  // Slots 0 to 3 belong to check boxes and get 10 to 13. Slots 4 to 7 belong to radio buttons and
  // get 15 to 18: the comparison adds one for the number 14 that the first check box took in
  // between.
  for (size_t slot = 0; slot < WPDFAcroForm::kAppearanceCount; ++slot)
    EXPECT_EQ(f.form->SharedAppearance(static_cast<Slot>(slot))->ObjectNumber(),
              10 + slot + (slot >= 4));
  // /Fields names check boxes directly but radio groups only by their parent, so the buttons 19,
  // 21, 23, 25 and 26 must not be listed here. They are reached through /Kids.
  EXPECT_EQ(testing::WrittenBytes([&](WPDFFile* file) { return f.form->WriteBody(file); }),
            "<<\r\n/Fields [14 0 R 20 0 R 22 0 R 24 0 R 27 0 R]\r\n/DA (/Helv 0 Tf 0 g)\r\n"
            "/DR <<\r\n/ProcSet [/Text]\r\n/Font << /ZaDb 8 0 R /Helv 9 0 R>>\r\n>>\r\n"
            ">>\r\n");
  // Only widgets are on the page; the groups' parents are not.
  std::vector<uint32_t> onPage;
  for (const WPDFObject* annotation : f.page.Annotations())
    onPage.push_back(annotation->ObjectNumber());
  EXPECT_EQ(onPage, (std::vector<uint32_t>{14, 19, 21, 22, 23, 25, 26}));

  // The group's name is told apart by case; a later checked button gives
  // the group its value.
  const auto& size = static_cast<WPDFRadioButtonField&>(*f.form->Fields()[1]);
  // The name is written as UTF-16BE hex behind the mark feff. /V comes from the second button,
  // since the first was added unchecked, and the unchecked one added later leaves it alone. 49152
  // is 16384 + 32768, PDF's flags for no toggling to off and for a radio group.
  EXPECT_EQ(f.Written(*f.form->Fields()[1]),
            "20 0 obj\r\n<<\r\n/T <feff00730069007a0065>\r\n/Kids [19 0 R 21 0 R 25 0 R ]\r\n"
            "/FT /Btn\r\n/V /M\r\n/DV /M\r\n/Ff 49152\r\n>>\r\nendobj\r\n");
  EXPECT_EQ(size.Kids().size(), 3u);
  // Fields() holds parents, not their buttons, so index 3 is the group "Size". No button of it is
  // checked, and it therefore has neither /V nor /DV.
  EXPECT_EQ(f.Written(*f.form->Fields()[3]),
            "24 0 obj\r\n<<\r\n/T <feff00530069007a0065>\r\n/Kids [23 0 R ]\r\n"
            "/FT /Btn\r\n/Ff 49152\r\n>>\r\nendobj\r\n");
}

// The form's end writes every shared stream once and the two parents,
// which no page writes; fields on pages are left to their pages.
TEST(WPDFAcroForm, TheEndWritesTheSharedStreamsAndTheParentFields) {
  FormFixture f;
  // The first round takes 10 to 14 for the check box and 15 to 20 for group "a" with its parent.
  // The second takes 21 and 22 and no parent, the third 23 and 24 and parent 25 for "b". The
  // widgets 14, 19, 21, 22, 23 and 24 must be absent below.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(f.form->AddCheckboxField(kBox, u"box", i == 0));
    ASSERT_TRUE(f.form->AddRadioButtonField(kBox, i == 2 ? u"b" : u"a", i == 1, u"V"));
  }
  const std::string written = f.Written(*f.form);
  std::string headers;
  // Each number is the text between the last line break and " 0 obj". For the first object there
  // is no line break before it: rfind gives npos, adding one wraps to 0, and the length comes out
  // as the whole prefix.
  for (size_t at = written.find(" 0 obj"); at != std::string::npos;
       at = written.find(" 0 obj", at + 1))
    headers += written.substr(written.rfind('\n', at) + 1, at - written.rfind('\n', at) - 1) + " ";
  EXPECT_EQ(headers, "7 10 11 12 13 15 16 17 18 20 25 ");
  // A linearized file has every object written in its own order later.
  f.document.settings->SetLinearize(true);
  // Linearizing is switched on after the fields were added, so the end has to consult the setting
  // when it is called and not when the streams are made.
  EXPECT_EQ(testing::WrittenBytes([&](WPDFFile* file) { return f.form->EndObject(file); }),
            "endobj\r\n");
}

// One check box and one radio button are enough to bring all eight shared streams into being;
// being unchecked does not spare the "on" streams.
TEST(WPDFAcroForm, SharedStreamsAreFormXObjectsWithTheirOwnDrawing) {
  FormFixture f;
  ASSERT_TRUE(f.form->AddCheckboxField(kBox, u"a", false));
  ASSERT_TRUE(f.form->AddRadioButtonField(kBox, u"r", false, u"V"));
  // Four Bezier curves make a circle around (25, 25) with radius 47.5 - 25 = 22.5, clockwise from
  // the top. The final b* closes, fills and strokes it, so the background gray set before it fills
  // the ring.
  const std::string ring =
      "25 47.5 m 37.3925 47.5 47.5 37.3925 47.5 25 c 47.5 12.6075 37.3925 2.5 25 2.5 c 12.6075 "
      "2.5 2.5 12.6075 2.5 25 c 2.5 37.3925 12.6075 47.5 25 47.5 c b*";
  // The dot has the same centre with radius 12.5. It sets its own black fill first, since
  // otherwise it would be filled with the ring's background gray.
  const std::string dot =
      " 0.000 g 25 37.5 m 31.8845 37.5 37.5 31.8845 37.5 25 c 37.5 18.1155 31.8845 12.5 25 12.5 "
      "c 18.1155 12.5 12.5 18.1155 12.5 25 c 12.5 31.8845 18.1155 37.5 25 37.5 c b*";
  // The clip leaves one unit free on each side of the 15 x 16 box, so the mark cannot paint over
  // the border. q and Q keep the clip from reaching anything after it.
  const std::string check =
      " q 1 1 13 14 re W n BT /ZaDb 18.0238 Tf 0 g  1 0 0 1 -0.124 1.5205 "
      "Tm (4) Tj ET Q";
  // A line one unit wide is centred on its path, so the path is inset by half a unit and measures
  // 14 x 15. The border then lies wholly inside the /BBox and is not cut.
  const std::string box = " 0 0 15 16 re f 0 G 1 w 0.5 0.5 14 15 re s";
  struct Case {
    Slot slot;
    std::string content;
    const char* dictionary;
  };
  // Only the "on" streams show text, so only they name /Text and the font; object 8 is the form's
  // ZaDb font.
  const char* checkOn =
      "/Type /XObject\r\n/Subtype /Form\r\n/Resources <<\r\n/ProcSet [/PDF /Text]\r\n"
      "/Font << /ZaDb 8 0 R>>\r\n>>\r\n/BBox [0.0000 0.0000 15.0000 16.0000]\r\n";
  const char* checkOff =
      "/Type /XObject\r\n/Subtype /Form\r\n/Resources <<\r\n/ProcSet [/PDF]\r\n"
      ">>\r\n/BBox [0.0000 0.0000 15.0000 16.0000]\r\n";
  // Radio streams are drawn in a 50 x 50 square although the button here is 15 x 16. A viewer fits
  // the /BBox to the widget's /Rect, so the drawing need not know the button's size.
  const char* radio =
      "/Type /XObject\r\n/Subtype /Form\r\n/Resources <<\r\n/ProcSet [/PDF]\r\n"
      ">>\r\n/BBox [0.0000 0.0000 50.0000 50.0000]\r\n";
  // Down differs from normal only in the background gray, 0.749 against 1, and on differs from off
  // only by the mark drawn last.
  const Case cases[] = {
      {Slot::kCheckNormalOn, "1 g" + box + check + "\r\n", checkOn},
      {Slot::kCheckNormalOff, "1 g" + box + "\r\n", checkOff},
      {Slot::kCheckDownOn, "0.749 g" + box + check + "\r\n", checkOn},
      {Slot::kCheckDownOff, "0.749 g" + box + "\r\n", checkOff},
      {Slot::kRadioNormalOn, "0.000 G 1.000 g " + ring + dot + "\r\n", radio},
      {Slot::kRadioNormalOff, "0.000 G 1.000 g " + ring + "\r\n", radio},
      {Slot::kRadioDownOn, "0.000 G 0.749 g " + ring + dot + "\r\n", radio},
      {Slot::kRadioDownOff, "0.000 G 0.749 g " + ring + "\r\n", radio},
  };
  for (const Case& c : cases) {
    WPDFAppearance& stream = *f.form->SharedAppearance(c.slot);
    const std::string written = f.Written(stream);
    const size_t slot = static_cast<size_t>(c.slot);
    EXPECT_EQ(testing::StreamData(written), c.content) << slot;
    // The slice starts behind the four characters of "<<\r\n" and stops before /Length, so the
    // expected text need not repeat the stream's length.
    const size_t open = written.find("<<\r\n") + 4;
    EXPECT_EQ(written.substr(open, written.find("/Length") - open), c.dictionary) << slot;
  }
}

TEST(WPDFAcroForm, CheckBoxAndRadioButtonEntries) {
  FormFixture f;
  // Top is 40 and bottom 24, while /Rect is written with the lower left corner first: [10 24 25
  // 40].
  const tagRECT rect{10, 40, 25, 24};
  // Parentheses and a backslash would need escaping in a literal string. The name is written in
  // hex, where they are plain codes: 0028, 0029 and 005c.
  ASSERT_TRUE(f.form->AddCheckboxField(rect, u"a(b)\\", true));  // 14
  ASSERT_TRUE(f.form->AddCheckboxField(rect, u"", false));  // 15
  ASSERT_TRUE(f.form->AddRadioButtonField(rect, u"r", true, u"Yes"));  // 16-19, 20, 21
  const char* appearances =
      "/AP << /N << /On 10 0 R /Off 11 0 R >> /D << /On 12 0 R /Off 13 0 R >> >>\r\n";
  const char* widget = "/Subtype /Widget\r\n/F 4\r\n";
  const char* checkTail = "/DA (/ZaDb 0 Tf 0 g)\r\n/MK << /BC [0 0 0] /BG [1 1 1] /CA (4) >>\r\n";
  EXPECT_EQ(f.Written(*f.form->Fields()[0]),
            std::string("14 0 obj\r\n<<\r\n/T <feff0061002800620029005c>\r\n/Type /Annot\r\n"
                        "/Rect [10 24 25 40]\r\n/AS /On\r\n") +
                appearances + widget + "/FT /Btn\r\n/H /T\r\n/V /On\r\n/DV /On\r\n" + checkTail +
                ">>\r\nendobj\r\n");
  // An unchecked box says so in /AS only and has no /V or /DV. An empty name becomes <> without
  // the feff mark.
  EXPECT_EQ(f.Written(*f.form->Fields()[1]),
            std::string("15 0 obj\r\n<<\r\n/T <>\r\n/Type /Annot\r\n/Rect [10 24 25 40]\r\n"
                        "/AS /Off\r\n") +
                appearances + widget + "/FT /Btn\r\n/H /T\r\n" + checkTail + ">>\r\nendobj\r\n");
  // The button is taken from the page because Fields()[2] is its group's parent. It has no /T, /FT
  // or /V of its own, as those stand in the parent, and its "on" state is called by the button's
  // value, Yes, instead of On.
  WPDFObject& kid = *f.page.Annotations()[2];
  EXPECT_EQ(f.Written(kid),
            std::string("20 0 obj\r\n<<\r\n/Type /Annot\r\n/Rect [10 24 25 40]\r\n/AS /Yes\r\n"
                        "/AP << /N << /Yes 16 0 R /Off 17 0 R >> /D << /Yes 18 0 R /Off 19 0 R >> "
                        ">>\r\n") +
                widget +
                "/Parent 21 0 R\r\n/H /T\r\n/MK << /BC [0 0 0] /BG [1 1 1] /CA (l) >>\r\n"
                ">>\r\nendobj\r\n");
}

// Appearances write single-byte codes, so the form's fonts are the
// standard ones without a face even where a face of the name is in use:
// that face's composite font would show other glyphs for the codes.
TEST(WPDFAcroForm, DefaultFontsNeverTakeAnInstalledFace) {
  testing::TestFonts fonts;
  const int32_t face = testing::FaceOf(u"DejaVu Sans");
  // Without a real face the font below would be faceless too, and the test could not tell a reused
  // font from a standard one.
  ASSERT_GE(face, 0);
  testing::TestContext document;
  document.documentResources = std::make_unique<WPDFResources>(&document, nullptr);
  WPDFResources page(&document, document.documentResources.get());
  // A page that shows text in a face taken for Helvetica.
  auto faced = std::make_unique<WPDFFontResource>(&document, u"Helvetica", face, 0);
  // Ownership of the font moves into the resources here; faced is empty afterwards, and only the
  // returned pointer can be compared with the form's fonts.
  WPDFResource* text = page.AddDocumentResource(WPDFResources::Category::Fonts, std::move(faced));
  ASSERT_NE(text, nullptr);
  WPDFAcroForm form(&document, document.NextObjectNumber());
  ASSERT_TRUE(form.CreateDefaultResources());
  for (WPDFResource* resource : form.DefaultResources().Resources(WPDFResources::Category::Fonts)) {
    EXPECT_NE(resource, text);
    EXPECT_EQ(static_cast<WPDFFontResource*>(resource)->Face(), WPDFFontResource::kNoFace);
  }
}

// The text of the first object a write holds, up to its "endobj".
std::string FirstObject(const std::string& written) {
  // The 8 is the length of "endobj\r\n". If there is no such text, npos + 8 wraps to 7 and a short
  // stub is returned, which fails the comparison instead of throwing.
  return written.substr(0, written.find("endobj\r\n") + 8);
}

// The first line of a stream's content.
std::string Content(FormFixture& f, WPDFAppearance* stream) {
  // A missing stream becomes a text that matches no expected content, so the test reports it as a
  // mismatch instead of dereferencing null.
  return stream != nullptr ? testing::StreamData(f.Written(*stream)) : "no stream";
}

using ButtonAction = WPDFAcroForm::ButtonAction;
constexpr tagRECT kButton{100, 700, 200, 680};  // 100 x 20, top above bottom

TEST(WPDFAcroForm, PushButtonAppearancesAreBevelledAndPressed) {
  FormFixture f;
  ASSERT_TRUE(f.form->AddPushButton(kButton, u"ok", u"OK", ButtonAction::kNone));
  ASSERT_TRUE(f.form->AddPushButton(kButton, u"paren", u"a(b", ButtonAction::kNone));
  auto& ok = static_cast<WPDFPushButtonField&>(*f.form->Fields()[0]);
  // The first polygon is the strip along the left and top edges, the second the one along the
  // right and bottom. White above and gray below make the button look raised. The caption is
  // clipped to 2 2 96 16, the area inside the bevel.
  EXPECT_EQ(Content(f, ok.NormalAppearance()),
            "0.7529 g 0 0 100 20 re f 1.000 g 1 1 m 1 19 l 99 19 l 98 18 l 2 18 l 2 2 l f "
            "0.502 g 99 19 m 99 1 l 1 1 l 2 2 l 98 2 l 98 18 l f q 2 2 96 16 re W n "
            "BT /Helv 12 Tf 0 g 14 8 Td (OK) Tj ET Q\r\n");
  // Pressed, the two strips swap their grays and the caption moves one unit right and one down
  // through the cm operator: its origin goes from (14, 8) to (15, 7) while the Td stays the same.
  EXPECT_EQ(Content(f, ok.DownAppearance()),
            "0.7529 g 0 0 100 20 re f 0.502 g 1 1 m 1 19 l 99 19 l 98 18 l 2 18 l 2 2 l f "
            "1.000 g 99 19 m 99 1 l 1 1 l 2 2 l 98 2 l 98 18 l f q 2 2 96 16 re W n "
            "1 0 0 1 1 -1 cm BT /Helv 12 Tf 0 g 14 8 Td (OK) Tj ET Q\r\n");
  const std::string stream = f.Written(*ok.NormalAppearance());
  // The box starts at zero and takes only its size from the rectangle, 200 - 100 by 700 - 680. The
  // place on the page is in the widget's /Rect.
  EXPECT_NE(stream.find("/BBox [0.0000 0.0000 100.0000 20.0000]"), std::string::npos) << stream;
  EXPECT_NE(stream.find("/Font << /Helv 9 0 R>>"), std::string::npos) << stream;

  // Escaped where it is a literal string of the content, as given in /MK.
  auto& paren = static_cast<WPDFPushButtonField&>(*f.form->Fields()[1]);
  EXPECT_NE(Content(f, paren.NormalAppearance()).find("Td (a\\(b) Tj"), std::string::npos);
  EXPECT_NE(f.Written(paren).find("/CA <feff006100280062>>>\r\n"), std::string::npos);
}

// Numbered action, button, then its streams; the end writes both streams
// and the action, unless the export is linearized.
TEST(WPDFAcroForm, ResetAndSubmitButtonsCarryTheirAction) {
  struct Case {
    ButtonAction action;
    const char* actionBody;
  };
  const Case cases[] = {
      {ButtonAction::kReset, "<<\r\n/Type /Action\r\n/S /ResetForm\r\n>>\r\n"},
      {ButtonAction::kSubmit,
       "<<\r\n/Type /Action\r\n/S /SubmitForm\r\n/F <</FS /URL /F ()>>\r\n>>\r\n"},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh form: the numbers must start over, and the end of the loop leaves
    // linearizing switched on.
    FormFixture f;
    // The fixture has used the numbers up to 9; moving on to 11 makes the action 12 and the button
    // 13.
    f.document.lastObjectNumber = 11;
    ASSERT_TRUE(f.form->AddPushButton(kButton, u"b", u"Go", c.action));
    auto& button = static_cast<WPDFPushButtonField&>(*f.form->Fields()[0]);
    ASSERT_NE(button.Action(), nullptr);
    EXPECT_EQ(button.Action()->ObjectNumber(), 12u);
    EXPECT_EQ(button.ObjectNumber(), 13u);
    EXPECT_EQ(button.NormalAppearance()->ObjectNumber(), 14u);
    EXPECT_EQ(button.DownAppearance()->ObjectNumber(), 15u);
    const std::string written = f.Written(button);
    // /AA with /D runs the action when the mouse button goes down on the widget. 65540 is 65536 +
    // 4, PDF's flags for a push button and for a field left out of submitted data.
    EXPECT_EQ(FirstObject(written),
              "13 0 obj\r\n<<\r\n/T <feff0062>\r\n/Type /Annot\r\n/Rect [100 680 200 700]\r\n"
              "/AP << /N 14 0 R /D 15 0 R >>\r\n/Subtype /Widget\r\n/F 4\r\n/FT /Btn\r\n"
              "/H /P\r\n/Ff 65540\r\n/MK << /BG [0.7529 0.7529 0.7529] /CA <feff0047006f>>>\r\n"
              "/BS << /W 1 /S /B >>\r\n/AA << /D 12 0 R>>\r\n/DA (/Helv 12 Tf 0 g)\r\n"
              ">>\r\nendobj\r\n");
    std::string headers;
    for (size_t at = written.find(" 0 obj"); at != std::string::npos;
         at = written.find(" 0 obj", at + 1))
      headers +=
          written.substr(written.rfind('\n', at) + 1, at - written.rfind('\n', at) - 1) + " ";
    // The action has the lowest number but is written last, so number order and file order differ
    // here.
    EXPECT_EQ(headers, "13 14 15 12 ");
    EXPECT_NE(written.find("12 0 obj\r\n" + std::string(c.actionBody) + "endobj\r\n"),
              std::string::npos)
        << written;

    f.document.settings->SetLinearize(true);
    EXPECT_EQ(testing::WrittenBytes([&](WPDFFile* file) { return button.EndObject(file); }),
              ">>\r\nendobj\r\n");
  }
}

// PDF/A forbids both form actions and additional actions in widgets.
TEST(WPDFAcroForm, UnderPDFAButtonsRunNoAction) {
  FormFixture f;
  // The version has to be set before the buttons are added, since AddPushButton decides whether an
  // action is made.
  f.document.settings->SetPDFVersion(5);
  ASSERT_TRUE(f.form->AddPushButton(kButton, u"r", u"Reset", ButtonAction::kReset));
  ASSERT_TRUE(f.form->AddPushButton(kButton, u"s", u"Send", ButtonAction::kSubmit));
  for (const auto& field : f.form->Fields()) {
    const auto& button = static_cast<WPDFPushButtonField&>(*field);
    EXPECT_EQ(button.Action(), nullptr);
    EXPECT_EQ(f.Written(*field).find("/AA"), std::string::npos);
  }
  // Numbers run on without a gap: no action took one.
  EXPECT_EQ(f.form->Fields()[1]->ObjectNumber(), 13u);
}

TEST(WPDFAcroForm, TextFieldsShowTheirValueInOneBox) {
  FormFixture f;
  const tagRECT field{10, 50, 110, 30};  // 100 x 20
  ASSERT_TRUE(f.form->AddTextField(field, u"who", u"a(b\\", WPDFTextField::Lines::kSingle));
  ASSERT_TRUE(f.form->AddTextField(field, u"note", u"", WPDFTextField::Lines::kMultiple));
  auto& single = static_cast<WPDFTextField&>(*f.form->Fields()[0]);
  auto& multiple = static_cast<WPDFTextField&>(*f.form->Fields()[1]);
  // The text's origin a point above the bottom of a 20-point box.
  const std::string box =
      "1 g 0 0 100 20 re f 0 G 1 w 0.5 0.5 99 19 re s /Tx BMC q 1 1 98 18 re W n BT /Helv 12 Tf "
      "0 g 1 1 Td ";
  EXPECT_EQ(Content(f, single.Appearance()), box + "(a\\(b\\\\) Tj ET Q EMC\r\n");
  EXPECT_EQ(Content(f, multiple.Appearance()), box + "() Tj ET Q EMC\r\n");
  const char* tail =
      "/MK << /BC [0 0 0] /BG [1 1 1] >>\r\n/DA (/Helv 12 Tf 0 g)\r\n>>\r\nendobj\r\n";
  EXPECT_EQ(FirstObject(f.Written(single)),
            std::string("10 0 obj\r\n<<\r\n/T <feff00770068006f>\r\n/Type /Annot\r\n"
                        "/Rect [10 30 110 50]\r\n/AP << /N 11 0 R >>\r\n/Subtype /Widget\r\n"
                        "/F 4\r\n/FT /Tx\r\n/V <feff006100280062005c>\r\n"
                        "/DV <feff006100280062005c>\r\n") +
                tail);
  // An empty value leaves out /V and /DV, though the appearance is still made and shows (). 4096
  // is PDF's flag for a field of several lines; the single-line field above has no /Ff at all.
  EXPECT_EQ(FirstObject(f.Written(multiple)),
            std::string("12 0 obj\r\n<<\r\n/T <feff006e006f00740065>\r\n/Type /Annot\r\n"
                        "/Rect [10 30 110 50]\r\n/AP << /N 13 0 R >>\r\n/Subtype /Widget\r\n"
                        "/F 4\r\n/FT /Tx\r\n/Ff 4096\r\n") +
                tail);
  f.document.settings->SetLinearize(true);
  EXPECT_EQ(testing::WrittenBytes([&](WPDFFile* file) { return single.EndObject(file); }),
            ">>\r\nendobj\r\n");
}

// VALUE opens an option, LABEL names it and SELECTED marks the one opened last. Being appended at
// the end, the mark falls on "b". The parse check is an EXPECT because ASSERT cannot return from a
// function with a result.
WPDFChoiceField::Options Fruit(bool selectBanana) {
  FormAttributeBuffer list;
  list.Add(u"VALUE", u"a").Add(u"LABEL", u"Apple").Add(u"VALUE", u"b").Add(u"LABEL", u"Banana");
  if (selectBanana) list.Add(u"SELECTED", u"<");
  WPDFFormControlAttributes attributes;
  EXPECT_TRUE(attributes.Parse(std::span(list.Data(), list.Size())));
  return ReadChoiceOptions(attributes);
}

TEST(WPDFAcroForm, ChoiceFieldsListTheirOptionsAndShowTheSelectedLabel) {
  FormFixture f;
  const tagRECT field{10, 50, 110, 30};
  ASSERT_TRUE(f.form->AddChoiceField(field, u"c", Fruit(true), WPDFChoiceField::Kind::kCombo));
  ASSERT_TRUE(f.form->AddChoiceField(field, u"l", Fruit(false), WPDFChoiceField::Kind::kList));
  auto& combo = static_cast<WPDFChoiceField&>(*f.form->Fields()[0]);
  auto& list = static_cast<WPDFChoiceField&>(*f.form->Fields()[1]);
  // What is shown is the label, Banana, whereas /V below holds the value, b. With nothing selected
  // the box stays empty and no /V is written.
  EXPECT_NE(Content(f, combo.Appearance()).find("1 1 Td (Banana) Tj"), std::string::npos);
  EXPECT_NE(Content(f, list.Appearance()).find("1 1 Td () Tj"), std::string::npos);
  const char* tail =
      "/MK << /BC [0 0 0] /BG [1 1 1] >>\r\n/DA (/Helv 12 Tf 0 g)\r\n>>\r\nendobj\r\n";
  const char* options = "/Opt [[(a)(Apple)][(b)(Banana)]]\r\n";
  // 131072 is PDF's flag for a combo box; the list box below is the same kind of field without it.
  EXPECT_EQ(FirstObject(f.Written(combo)),
            std::string("10 0 obj\r\n<<\r\n/T <feff0063>\r\n/Type /Annot\r\n"
                        "/Rect [10 30 110 50]\r\n/AP << /N 11 0 R >>\r\n/Subtype /Widget\r\n"
                        "/F 4\r\n/FT /Ch\r\n/V <feff0062>\r\n") +
                options + "/Ff 131072\r\n" + tail);
  EXPECT_EQ(FirstObject(f.Written(list)),
            std::string("12 0 obj\r\n<<\r\n/T <feff006c>\r\n/Type /Annot\r\n"
                        "/Rect [10 30 110 50]\r\n/AP << /N 13 0 R >>\r\n/Subtype /Widget\r\n"
                        "/F 4\r\n/FT /Ch\r\n") +
                options + tail);
}

TEST(WPDFAcroForm, ChoiceOptionsFromTheHostsSecondList) {
  // The attributes go in as list, in the host's order; options is what must be read from them.
  // Both value and label are empty when no option is selected.
  struct Case {
    const char* name;
    std::vector<std::pair<std::u16string, std::u16string>> list;
    std::vector<std::pair<std::u16string, std::u16string>> options;
    std::u16string value, label;
  };
  // In the third case the mark comes between value and label, and the label must still complete
  // the same option. In the last, the label opens an option with an empty value, and the value
  // after it starts a second one instead of filling the first.
  const Case cases[] = {
      {"selected before any value",
       {{u"SELECTED", u"<"}, {u"VALUE", u"a"}, {u"LABEL", u"A"}},
       {{u"a", u"A"}},
       u"",
       u""},
      {"only \"<\" selects",
       {{u"VALUE", u"a"}, {u"LABEL", u"A"}, {u"SELECTED", u"<x"}},
       {{u"a", u"A"}},
       u"",
       u""},
      {"selected before its label",
       {{u"VALUE", u"a"},
        {u"LABEL", u"A"},
        {u"VALUE", u"b"},
        {u"SELECTED", u"<"},
        {u"LABEL", u"B"}},
       {{u"a", u"A"}, {u"b", u"B"}},
       u"b",
       u"B"},
      {"a value without a label, a label without a value, others ignored",
       {{u"LABEL", u"L"}, {u"TYPE", u"x"}, {u"VALUE", u"v"}},
       {{u"", u"L"}, {u"v", u""}},
       u"",
       u""},
  };
  for (const Case& c : cases) {
    FormAttributeBuffer buffer;
    for (const auto& [name, value] : c.list) buffer.Add(name, value);
    WPDFFormControlAttributes attributes;
    ASSERT_TRUE(attributes.Parse(std::span(buffer.Data(), buffer.Size())));
    const WPDFChoiceField::Options read = ReadChoiceOptions(attributes);
    // Copying to pairs lets one comparison cover the number of options, their order and both
    // texts.
    std::vector<std::pair<std::u16string, std::u16string>> options;
    for (const auto& option : read.options) options.emplace_back(option.value, option.label);
    EXPECT_EQ(options, c.options) << c.name;
    EXPECT_EQ(read.SelectedValue(), c.value) << c.name;
    EXPECT_EQ(read.SelectedLabel(), c.label) << c.name;
  }
}

// Neither the content's formatted write nor the dictionary's has a limit
// that would cut a long caption, value or list of options.
TEST(WPDFAcroForm, LongTextsAndManyOptionsStayWhole) {
  FormFixture f;
  const tagRECT field{10, 50, 110, 30};
  // The parenthesis comes last, so a text cut anywhere loses it and the searches below fail; it
  // also shows that escaping still works at the far end.
  std::u16string value(2999, u'x');
  value += u"(";
  ASSERT_TRUE(f.form->AddTextField(field, u"long", value, WPDFTextField::Lines::kSingle));
  ASSERT_TRUE(f.form->AddPushButton(kButton, u"b", value, ButtonAction::kNone));
  WPDFChoiceField::Options many;
  for (int i = 0; i < 200; ++i) {
    const std::string n = std::to_string(i);
    many.options.push_back({std::u16string(n.begin(), n.end()), u"Option " + value.substr(0, 20)});
  }
  // The index counts from zero, so 199 is the last of the 200 options and its value is "199", in
  // hex 0031 0039 0039.
  many.selected = 199;
  ASSERT_TRUE(f.form->AddChoiceField(field, u"many", many, WPDFChoiceField::Kind::kList));

  const std::string escaped = std::string(2999, 'x') + "\\(";
  auto& text = static_cast<WPDFTextField&>(*f.form->Fields()[0]);
  EXPECT_NE(Content(f, text.Appearance()).find("Td (" + escaped + ") Tj ET Q EMC\r\n"),
            std::string::npos);
  // Each character gives four hex digits: 2999 times 0078 for x, then 0028 for the parenthesis,
  // which needs no escape here. The same text serves for /V, /DV and the button's /CA.
  const std::string hex = [] {
    std::string h = "<feff";
    for (int i = 0; i < 2999; ++i) h += "0078";
    return h + "0028>";
  }();
  EXPECT_NE(f.Written(text).find("/V " + hex + "\r\n/DV " + hex + "\r\n"), std::string::npos);
  auto& button = static_cast<WPDFPushButtonField&>(*f.form->Fields()[1]);
  EXPECT_NE(Content(f, button.NormalAppearance()).find("Td (" + escaped + ") Tj ET Q\r\n"),
            std::string::npos);
  EXPECT_NE(f.Written(button).find("/CA " + hex + ">>\r\n"), std::string::npos);

  std::string opt = "/Opt [";
  for (int i = 0; i < 200; ++i) opt += "[(" + std::to_string(i) + ")(Option xxxxxxxxxxxxxxxxxxxx)]";
  opt += "]\r\n";
  const std::string choice = f.Written(*f.form->Fields()[2]);
  EXPECT_NE(choice.find("/V <feff003100390039>\r\n" + opt), std::string::npos);
}

}  // namespace
}  // namespace pympdf
