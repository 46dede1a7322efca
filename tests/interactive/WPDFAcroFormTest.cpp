// The interactive form with its check boxes and radio groups, byte for byte
// as the file holds them: the form's dictionary, the shared appearance
// streams, the fields' three shapes, and the order objects are numbered in.

#include "interactive/WPDFAcroForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fonts/WPDFFontResource.h"
#include "interactive/WPDFCheckboxField.h"
#include "interactive/WPDFRadioButtonField.h"
#include "pdf/document/WPDFPage.h"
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
  FormFixture() {
    document.documentResources = std::make_unique<WPDFResources>(&document, nullptr);
    document.currentPage = &page;
    document.lastObjectNumber = 6;
    form = std::make_unique<WPDFAcroForm>(&document, document.NextObjectNumber());
    EXPECT_TRUE(form->CreateDefaultResources());
  }
  std::string Written(WPDFObject& object) { return WriteObject(object).bytes; }

  testing::TestContext document;
  WPDFPage page{&document, 3, 1, nullptr, 1, true};
  std::unique_ptr<WPDFAcroForm> form;
};

constexpr tagRECT kBox{100, 700, 115, 684};

TEST(WPDFAcroForm, FieldsAreNumberedAfterTheStreamsTheyFirstNeed) {
  FormFixture f;
  ASSERT_TRUE(f.form->AddCheckboxField(kBox, u"agree", true));  // streams 10-13, 14
  ASSERT_TRUE(f.form->AddRadioButtonField(kBox, u"size", false, u"S"));  // 15-18, 19, parent 20
  ASSERT_TRUE(f.form->AddRadioButtonField(kBox, u"size", true, u"M"));  // 21
  ASSERT_TRUE(f.form->AddCheckboxField(kBox, u"news", false));  // 22
  ASSERT_TRUE(f.form->AddRadioButtonField(kBox, u"Size", false, u"L"));  // 23, parent 24
  ASSERT_TRUE(f.form->AddRadioButtonField(kBox, u"size", false, u"XL"));  // 25
  // Only groups are looked for: the check box of that name is none.
  ASSERT_TRUE(f.form->AddRadioButtonField(kBox, u"agree", false, u"A"));  // 26, parent 27

  for (size_t slot = 0; slot < WPDFAcroForm::kAppearanceCount; ++slot)
    EXPECT_EQ(f.form->SharedAppearance(static_cast<Slot>(slot))->ObjectNumber(),
              10 + slot + (slot >= 4));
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
  EXPECT_EQ(f.Written(*f.form->Fields()[1]),
            "20 0 obj\r\n<<\r\n/T <feff00730069007a0065>\r\n/Kids [19 0 R 21 0 R 25 0 R ]\r\n"
            "/FT /Btn\r\n/V /M\r\n/DV /M\r\n/Ff 49152\r\n>>\r\nendobj\r\n");
  EXPECT_EQ(size.Kids().size(), 3u);
  EXPECT_EQ(f.Written(*f.form->Fields()[3]),
            "24 0 obj\r\n<<\r\n/T <feff00530069007a0065>\r\n/Kids [23 0 R ]\r\n"
            "/FT /Btn\r\n/Ff 49152\r\n>>\r\nendobj\r\n");
}

// The form's end writes every shared stream once and the two parents,
// which no page writes; fields on pages are left to their pages.
TEST(WPDFAcroForm, TheEndWritesTheSharedStreamsAndTheParentFields) {
  FormFixture f;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(f.form->AddCheckboxField(kBox, u"box", i == 0));
    ASSERT_TRUE(f.form->AddRadioButtonField(kBox, i == 2 ? u"b" : u"a", i == 1, u"V"));
  }
  const std::string written = f.Written(*f.form);
  std::string headers;
  for (size_t at = written.find(" 0 obj"); at != std::string::npos;
       at = written.find(" 0 obj", at + 1))
    headers += written.substr(written.rfind('\n', at) + 1, at - written.rfind('\n', at) - 1) + " ";
  EXPECT_EQ(headers, "7 10 11 12 13 15 16 17 18 20 25 ");
  // A linearized file has every object written in its own order later.
  f.document.settings->SetLinearize(true);
  EXPECT_EQ(testing::WrittenBytes([&](WPDFFile* file) { return f.form->EndObject(file); }),
            "endobj\r\n");
}

TEST(WPDFAcroForm, SharedStreamsAreFormXObjectsWithTheirOwnDrawing) {
  FormFixture f;
  ASSERT_TRUE(f.form->AddCheckboxField(kBox, u"a", false));
  ASSERT_TRUE(f.form->AddRadioButtonField(kBox, u"r", false, u"V"));
  const std::string ring =
      "25 47.5 m 37.3925 47.5 47.5 37.3925 47.5 25 c 47.5 12.6075 37.3925 2.5 25 2.5 c 12.6075 "
      "2.5 2.5 12.6075 2.5 25 c 2.5 37.3925 12.6075 47.5 25 47.5 c b*";
  const std::string dot =
      " 0.000 g 25 37.5 m 31.8845 37.5 37.5 31.8845 37.5 25 c 37.5 18.1155 31.8845 12.5 25 12.5 "
      "c 18.1155 12.5 12.5 18.1155 12.5 25 c 12.5 31.8845 18.1155 37.5 25 37.5 c b*";
  const std::string check =
      " q 1 1 13 14 re W n BT /ZaDb 18.0238 Tf 0 g  1 0 0 1 -0.124 1.5205 "
      "Tm (4) Tj ET Q";
  const std::string box = " 0 0 15 16 re f 0 G 1 w 0.5 0.5 14 15 re s";
  struct Case {
    Slot slot;
    std::string content;
    const char* dictionary;
  };
  const char* checkOn =
      "/Type /XObject\r\n/Subtype /Form\r\n/Resources <<\r\n/ProcSet [/PDF /Text]\r\n"
      "/Font << /ZaDb 8 0 R>>\r\n>>\r\n/BBox [0.0000 0.0000 15.0000 16.0000]\r\n";
  const char* checkOff =
      "/Type /XObject\r\n/Subtype /Form\r\n/Resources <<\r\n/ProcSet [/PDF]\r\n"
      ">>\r\n/BBox [0.0000 0.0000 15.0000 16.0000]\r\n";
  const char* radio =
      "/Type /XObject\r\n/Subtype /Form\r\n/Resources <<\r\n/ProcSet [/PDF]\r\n"
      ">>\r\n/BBox [0.0000 0.0000 50.0000 50.0000]\r\n";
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
    const size_t open = written.find("<<\r\n") + 4;
    EXPECT_EQ(written.substr(open, written.find("/Length") - open), c.dictionary) << slot;
  }
}

TEST(WPDFAcroForm, CheckBoxAndRadioButtonEntries) {
  FormFixture f;
  const tagRECT rect{10, 40, 25, 24};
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
  EXPECT_EQ(f.Written(*f.form->Fields()[1]),
            std::string("15 0 obj\r\n<<\r\n/T <>\r\n/Type /Annot\r\n/Rect [10 24 25 40]\r\n"
                        "/AS /Off\r\n") +
                appearances + widget + "/FT /Btn\r\n/H /T\r\n" + checkTail + ">>\r\nendobj\r\n");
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
  ASSERT_GE(face, 0);
  testing::TestContext document;
  document.documentResources = std::make_unique<WPDFResources>(&document, nullptr);
  WPDFResources page(&document, document.documentResources.get());
  // A page that shows text in a face taken for Helvetica.
  auto faced = std::make_unique<WPDFFontResource>(&document, u"Helvetica", face, 0);
  WPDFResource* text = page.AddDocumentResource(WPDFResources::Category::Fonts, std::move(faced));
  ASSERT_NE(text, nullptr);
  WPDFAcroForm form(&document, document.NextObjectNumber());
  ASSERT_TRUE(form.CreateDefaultResources());
  for (WPDFResource* resource : form.DefaultResources().Resources(WPDFResources::Category::Fonts)) {
    EXPECT_NE(resource, text);
    EXPECT_EQ(static_cast<WPDFFontResource*>(resource)->Face(), WPDFFontResource::kNoFace);
  }
}

}  // namespace
}  // namespace pympdf
