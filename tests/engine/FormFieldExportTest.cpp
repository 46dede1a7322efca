// Form controls the host draws through the port's form-field entry, in
// whole exports as qpdf, poppler, mupdf and pikepdf read them: check boxes
// and a radio group across pages, their values and appearance states, the
// form's default resources, and the boxes as readers draw them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/WPDFDocument.h"
#include "host/text/ZuvString.h"
#include "pympdf/EscapeCodes.h"
#include "pympdf/FormControl.h"
#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/PdfInspect.h"
#include "support/RenderedPage.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::kLetter;
using testing::RenderedPage;

constexpr int32_t kInch = 254000;
constexpr int32_t kQuarter = kInch / 4;

// A control a quarter inch wide and high, its top left corner at x, y
// inches from the page's top left corner.
struct Control {
  int page;
  int32_t code;
  const char16_t* name;
  const char16_t* value;  // radio buttons only
  bool checked;
  double x, y;
};

const Control kControls[] = {
    {1, FormControlCode::kCheckBox, u"agree", nullptr, true, 1, 1},
    {1, FormControlCode::kCheckBox, u"news", nullptr, false, 2, 1},
    {1, FormControlCode::kRadioButton, u"size", u"S", false, 1, 2},
    {1, FormControlCode::kRadioButton, u"size", u"M", true, 2, 2},
    {2, FormControlCode::kRadioButton, u"size", u"L", false, 1, 2},
};

tagRECT HostRect(const Control& control) {
  const int32_t left = -kLetter.cx / 2 + static_cast<int32_t>(control.x * kInch);
  const int32_t top = kLetter.cy - kLetter.cy / 2 - static_cast<int32_t>(control.y * kInch);
  return {left, top, left + kQuarter, top - kQuarter};
}

void DrawControls(ExportFixture& fixture) {
  fixture.calls.drawPage = [](void* port, int32_t page) {
    const PortDriver driver(port);
    for (const Control& control : kControls) {
      if (control.page != page) continue;
      FormAttributeBuffer attributes;
      attributes.Add(u"TYPE", u"x").Add(u"NAME", control.name);
      if (control.value != nullptr) attributes.Add(u"VALUE", control.value);
      attributes.Add(u"CHECKED", control.checked ? u"<checked>" : u"");
      const tagRECT rect = HostRect(control);
      EXPECT_EQ(driver.FormField(&attributes, nullptr, &rect, control.code), PortResult::kDone);
    }
  };
}

// What pikepdf reads of the form and its fields.
constexpr const char* kFormScript = R"(
import sys, pikepdf
pdf = pikepdf.open(sys.argv[1])
form = pdf.Root.AcroForm
print('DA', bytes(form.DA).decode())
print('NeedAppearances', '/NeedAppearances' in form)
for key, font in form.DR.Font.items():
    print('font', key, str(font.Subtype), str(font.BaseFont),
          str(font.get('/Encoding', 'none')), '/FontDescriptor' in font)
for field in form.Fields:
    print('field', str(field.T), str(field.FT), str(field.get('/V', '-')),
          str(field.get('/AS', '-')), len(field.get('/Kids', [])))
    if '/DA' in field:
        print('  look', bytes(field.DA).decode(), bytes(field.MK.CA).decode())
    for kid in field.get('/Kids', []):
        print('  kid', str(kid.AS), sorted(str(k) for k in kid.AP.N.keys()),
              kid.Parent.objgen == field.objgen, bytes(kid.MK.CA).decode())
for n, page in enumerate(pdf.pages, 1):
    print('page', n, 'widgets', len(page.obj.get('/Annots', [])))
)";

// Plain, and under AES-256 once qpdf has decrypted it: the names and the
// appearances are encrypted with their own objects' keys.
TEST(FormFieldExport, CheckBoxesAndARadioGroupAcrossTwoPages) {
  for (const bool encrypted : {false, true}) {
    SCOPED_TRACE(encrypted ? "AES-256" : "plain");
    ExportFixture fixture;
    if (encrypted) {
      fixture.settings().SetEncryptionType(3);
      fixture.settings().SetOpenPassword(u"user");
    }
    fixture.AddDocument({kLetter, kLetter});
    DrawControls(fixture);
    ASSERT_TRUE(fixture.Export());
    std::filesystem::path pdf = fixture.output();
    if (encrypted) {
      pdf = fixture.dir / "decrypted.pdf";
      ASSERT_TRUE(testing::DecryptedCopy(fixture.output(), "user", pdf));
    }
    EXPECT_TRUE(testing::QpdfCheckClean(pdf));
    const std::string info =
        testing::Squeezed(testing::RunCommand("pdfinfo " + testing::Quote(pdf)).output);
    EXPECT_NE(info.find("Form: AcroForm"), std::string::npos) << info;

    const auto script = fixture.dir / "form.py";
    testing::WriteFileBytes(script, kFormScript);
    const auto run = testing::RunCommand("/usr/bin/python3 " + testing::Quote(script) + " " +
                                         testing::Quote(pdf));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output,
              "DA /Helv 0 Tf 0 g\n"
              "NeedAppearances False\n"
              "font /Helv /Type1 /Helvetica /WinAnsiEncoding False\n"
              "font /ZaDb /Type1 /ZapfDingbats none False\n"
              "field agree /Btn /On /On 0\n"
              "  look /ZaDb 0 Tf 0 g 4\n"
              "field news /Btn - /Off 0\n"
              "  look /ZaDb 0 Tf 0 g 4\n"
              "field size /Btn /M - 3\n"
              "  kid /Off ['/Off', '/S'] True l\n"
              "  kid /M ['/M', '/Off'] True l\n"
              "  kid /Off ['/L', '/Off'] True l\n"
              "page 1 widgets 4\n"
              "page 2 widgets 1\n");

    const std::string acroform =
        testing::RunCommand("qpdf --json --json-key=acroform " + testing::Quote(pdf)).output;
    for (const char* entry : {"\"hasacroform\": true", "\"fullname\": \"agree\"",
                              "\"fullname\": \"size\"", "\"value\": \"/M\"", "\"value\": \"/On\""})
      EXPECT_NE(acroform.find(entry), std::string::npos) << entry << "\n" << acroform;

    // The check mark's font, the one the appearances use, as readers load it.
    const std::string fonts =
        testing::Squeezed(testing::RunCommand("pdffonts " + testing::Quote(pdf)).output);
    EXPECT_NE(fonts.find("\nZapfDingbats Type 1 ZapfDingbats no no no"), std::string::npos)
        << fonts;
  }
}

// Inside its border a control is white unless it is on: the check mark
// and the radio's dot are the only dark pixels there.
TEST(FormFieldExport, ReadersDrawOnlyTheCheckedControlsFilled) {
  ExportFixture fixture;
  fixture.AddDocument({kLetter, kLetter});
  DrawControls(fixture);
  ASSERT_TRUE(fixture.Export());
  constexpr int kDpi = 144;
  for (const int pageNumber : {1, 2}) {
    for (const bool mupdf : {false, true}) {
      const RenderedPage page =
          mupdf ? RenderedPage::MuPDF(fixture.output(), kDpi, fixture.dir.path(), pageNumber)
                : RenderedPage::Poppler(fixture.output(), kDpi, fixture.dir.path(), pageNumber);
      const char* reader = mupdf ? "mutool" : "pdftoppm";
      ASSERT_GT(page.Width(), 0) << reader;
      EXPECT_EQ(page.Complaints(), "") << reader;
      for (const Control& control : kControls) {
        if (control.page != pageNumber) continue;
        // The middle half of the control, well inside its border.
        const int size = kDpi / 4;
        const int left = static_cast<int>(control.x * kDpi) + size / 4;
        const int top = static_cast<int>(control.y * kDpi) + size / 4;
        int dark = 0;
        for (int y = top; y < top + size / 2; ++y)
          for (int x = left; x < left + size / 2; ++x) {
            const testing::Rgb pixel = page.At(x, y);
            dark += pixel.r + pixel.g + pixel.b < 3 * 96;
          }
        if (control.checked)
          EXPECT_GT(dark, size * size / 16) << reader << " " << ZuvPlatform::ToUtf8(control.name);
        else EXPECT_EQ(dark, 0) << reader << " " << ZuvPlatform::ToUtf8(control.name);
      }
    }
  }
}

// Without controls there is no form; codes without a control of their own
// still make the form, which the catalog then names.
TEST(FormFieldExport, TheFormExistsFromTheFirstFormFieldCall) {
  for (const bool call : {false, true}) {
    ExportFixture fixture;
    fixture.AddDocument({kLetter});
    fixture.calls.drawPage = [call](void* port, int32_t) {
      if (!call) return;
      FormAttributeBuffer attributes;
      attributes.Add(u"NAME", u"nothing");
      const tagRECT rect{0, kQuarter, kQuarter, 0};
      EXPECT_EQ(PortDriver(port).FormField(&attributes, nullptr, &rect, 6), PortResult::kDone);
    };
    ASSERT_TRUE(fixture.Export());
    EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
    EXPECT_EQ(testing::Squeezed(fixture.PdfInfo()).find("Form: AcroForm") != std::string::npos,
              call)
        << fixture.PdfInfo();
  }
}

// What the handler answers for each call, and whether the call made a
// field: a buffer whose counts lie fails; a control without its texts, or
// of a kind not made yet, makes nothing and is no failure.
TEST(FormFieldExport, AnswersOfTheHandler) {
  struct Case {
    const char* name;
    int32_t code;
    bool validBuffer, withRect, withName, withValue;
    int32_t answer;
    size_t fields;
  };
  const Case cases[] = {
      {"check box", FormControlCode::kCheckBox, true, true, true, false, PortResult::kDone, 1},
      {"radio button", FormControlCode::kRadioButton, true, true, true, true, PortResult::kDone, 1},
      {"radio without a value", FormControlCode::kRadioButton, true, true, true, false,
       PortResult::kDone, 0},
      {"check box without a name", FormControlCode::kCheckBox, true, true, false, false,
       PortResult::kDone, 0},
      {"no rectangle", FormControlCode::kCheckBox, true, false, true, false, PortResult::kDone, 0},
      {"a lying buffer", FormControlCode::kCheckBox, false, true, true, false, PortResult::kFailed,
       0},
      {"text field", FormControlCode::kTextField, true, true, true, true, PortResult::kDone, 0},
      {"submit button", FormControlCode::kSubmitButton, true, true, true, true, PortResult::kDone,
       0},
      {"combo box", FormControlCode::kComboBox, true, true, true, true, PortResult::kDone, 0},
      {"unknown code", 42, true, true, true, true, PortResult::kDone, 0},
  };
  for (const Case& c : cases) {
    ExportFixture fixture;
    fixture.AddDocument({kLetter});
    size_t fields = 99;
    fixture.calls.drawPage = [&](void* port, int32_t) {
      const PortDriver driver(port);
      FormAttributeBuffer attributes;
      if (c.withName) attributes.Add(u"NAME", u"n");
      if (c.withValue) attributes.Add(u"VALUE", u"v");
      FormAttributeBuffer lying;
      lying.Add(u"NAME", u"n");
      // The count says two attributes; the buffer holds one.
      const_cast<uint8_t*>(lying.Data())[0] = 2;
      const tagRECT rect{0, kQuarter, kQuarter, 0};
      EXPECT_EQ(driver.FormField(c.validBuffer ? &attributes : &lying, nullptr,
                                 c.withRect ? &rect : nullptr, c.code),
                c.answer)
          << c.name;
      const auto* document = static_cast<WPDFDocument*>(driver.Table()->document);
      ASSERT_NE(document->acroForm, nullptr) << c.name;
      fields = document->acroForm->Fields().size();
    };
    ASSERT_TRUE(fixture.Export()) << c.name;
    EXPECT_EQ(fields, c.fields) << c.name;
    EXPECT_TRUE(testing::QpdfCheckClean(fixture.output())) << c.name;
  }
}

}  // namespace
}  // namespace pympdf
