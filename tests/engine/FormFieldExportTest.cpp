// Form controls the host draws through the port's form-field entry, in
// whole exports as qpdf, poppler, mupdf and pikepdf read them: check boxes
// and a radio group across pages, their values and appearance states, the
// form's default resources, and the boxes as readers draw them; then one
// control of every kind, with buttons, text and choices.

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

// Each page draws the controls of the table that stand on it, with the
// attribute lists fill makes and the rectangle it answers.
template <typename Table, typename Fill>
void DrawEach(ExportFixture& fixture, const Table& controls, Fill fill) {
  fixture.calls.drawPage = [&controls, fill](void* port, int32_t page) {
    const PortDriver driver(port);
    for (const auto& control : controls) {
      if (control.page != page) continue;
      FormAttributeBuffer primary;
      FormAttributeBuffer secondary;
      const tagRECT rect = fill(control, primary, secondary);
      EXPECT_EQ(driver.FormField(&primary, &secondary, &rect, control.code), PortResult::kDone)
          << ZuvPlatform::ToUtf8(control.name);
    }
  };
}

void DrawControls(ExportFixture& fixture) {
  DrawEach(fixture, kControls,
           [](const Control& control, FormAttributeBuffer& attributes, FormAttributeBuffer&) {
             attributes.Add(u"TYPE", u"x").Add(u"NAME", control.name);
             if (control.value != nullptr) attributes.Add(u"VALUE", control.value);
             attributes.Add(u"CHECKED", control.checked ? u"<checked>" : u"");
             return HostRect(control);
           });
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
// a code without a control, makes nothing and is no failure.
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
      {"text field", FormControlCode::kTextField, true, true, true, true, PortResult::kDone, 1},
      {"text field without a value", FormControlCode::kTextField, true, true, true, false,
       PortResult::kDone, 0},
      {"push button", FormControlCode::kPushButton, true, true, true, true, PortResult::kDone, 1},
      {"submit button", FormControlCode::kSubmitButton, true, true, true, true, PortResult::kDone,
       1},
      {"reset button without a caption", FormControlCode::kResetButton, true, true, true, false,
       PortResult::kDone, 0},
      {"combo box without options", FormControlCode::kComboBox, true, true, true, true,
       PortResult::kDone, 1},
      {"list box without a name", FormControlCode::kListBox, true, true, false, true,
       PortResult::kDone, 0},
      // A multiline field takes its text from a second list of exactly one.
      {"multiline without its text", FormControlCode::kMultiLineTextField, true, true, true, true,
       PortResult::kDone, 0},
      {"code 6", 6, true, true, true, true, PortResult::kDone, 0},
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

// One control of every kind the host draws, over two pages: an inch and a
// half wide and 0.3 inch high, at x, y inches from the page's top left.
struct KindControl {
  int page;
  int32_t code;
  const char16_t* name;
  const char16_t* value;  // caption of a button, text of a text field
  double x, y;
};

const KindControl kKinds[] = {
    {1, FormControlCode::kCheckBox, u"check", nullptr, 1, 1},
    {1, FormControlCode::kRadioButton, u"radio", u"On", 1, 2},
    {1, FormControlCode::kTextField, u"greeting", u"Gr\u00fc\u00dfe", 1, 3},
    {1, FormControlCode::kTextFieldAlternative, u"omega", u"\u03a9\u03bc\u03ad\u03b3\u03b1", 1, 4},
    {1, FormControlCode::kPushButton, u"push", u"OK", 1, 5},
    {2, FormControlCode::kSubmitButton, u"submit", u"Send", 1, 1},
    {2, FormControlCode::kResetButton, u"reset", u"Clear", 1, 2},
    {2, FormControlCode::kListBox, u"list", nullptr, 1, 3},
    {2, FormControlCode::kComboBox, u"combo", nullptr, 1, 4},
    {2, FormControlCode::kMultiLineTextField, u"notes", u"two\nlines", 1, 5},
};

tagRECT KindRect(const KindControl& control) {
  const int32_t left = -kLetter.cx / 2 + static_cast<int32_t>(control.x * kInch);
  const int32_t top = kLetter.cy - kLetter.cy / 2 - static_cast<int32_t>(control.y * kInch);
  return {left, top, left + kInch * 3 / 2, top - kInch * 3 / 10};
}

void DrawEveryKind(ExportFixture& fixture) {
  DrawEach(
      fixture, kKinds,
      [](const KindControl& control, FormAttributeBuffer& primary, FormAttributeBuffer& secondary) {
        primary.Add(u"TYPE", u"x").Add(u"NAME", control.name);
        const bool multiline = control.code == FormControlCode::kMultiLineTextField;
        if (control.value != nullptr && !multiline) primary.Add(u"VALUE", control.value);
        primary.Add(u"CHECKED", u"<");
        if (multiline) {
          secondary.Add(u"TEXT", control.value);
        } else {
          secondary.Add(u"VALUE", u"a").Add(u"LABEL", u"Apple");
          secondary.Add(u"VALUE", u"b").Add(u"LABEL", u"Banana").Add(u"SELECTED", u"<");
        }
        return KindRect(control);
      });
}

// What pikepdf reads of every field: type, flags, value, options, the
// action of /AA and the object of the normal appearance.
constexpr const char* kKindsScript = R"(
import sys, pikepdf
pdf = pikepdf.open(sys.argv[1])
for field in pdf.Root.AcroForm.Fields:
    value = field.get('/V')
    if isinstance(value, pikepdf.String):
        value = str(value)
    elif value is not None:
        value = str(value)
    options = [[str(o) for o in pair] for pair in field.get('/Opt', [])]
    action = str(field.AA.D.S) if '/AA' in field else '-'
    ap = field.get('/AP')
    normal = ap.N.objgen[0] if ap is not None and isinstance(ap.N, pikepdf.Stream) else 0
    print(str(field.T), str(field.FT), int(field.get('/Ff', 0)), repr(value), options, action,
          normal)
)";

struct KindsRun {
  std::string fields;  // the script's output
  std::filesystem::path pdf;
};

KindsRun ExportEveryKind(ExportFixture& fixture) {
  fixture.AddDocument({kLetter, kLetter});
  DrawEveryKind(fixture);
  EXPECT_TRUE(fixture.Export());
  const auto script = fixture.dir / "kinds.py";
  testing::WriteFileBytes(script, kKindsScript);
  const auto run = testing::RunCommand("/usr/bin/python3 " + testing::Quote(script) + " " +
                                       testing::Quote(fixture.output()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return {run.output, fixture.output()};
}

// The appearance object of the field the script printed on the line that
// begins with name.
uint32_t NormalAppearanceOf(const std::string& fields, const std::string& name) {
  const size_t line = fields.find("\n" + name + " ");
  const size_t end = fields.find('\n', line + 1);
  return static_cast<uint32_t>(
      std::stoul(fields.substr(fields.rfind(' ', end) + 1, end - fields.rfind(' ', end) - 1)));
}

// The script's lines with "ap" for an appearance object and "-" for none.
std::string WithoutObjectNumbers(const std::string& fields) {
  std::string lines;
  for (size_t at = 0; at < fields.size();) {
    const size_t end = fields.find('\n', at);
    const std::string line = fields.substr(at, end - at);
    lines += line.substr(0, line.rfind(' ')) + (line.ends_with(" 0") ? " -" : " ap") + "\n";
    at = end + 1;
  }
  return lines;
}

TEST(FormFieldExport, EveryKindOfControlAsReadersSeeIt) {
  ExportFixture fixture;
  fixture.KeepColoursAsDrawn();
  const KindsRun run = ExportEveryKind(fixture);
  EXPECT_TRUE(testing::QpdfCheckClean(run.pdf));

  EXPECT_EQ(WithoutObjectNumbers(run.fields),
            "check /Btn 0 '/On' [] - -\n"
            "radio /Btn 49152 '/On' [] - -\n"
            "greeting /Tx 0 'Gr\u00fc\u00dfe' [] - ap\n"
            "omega /Tx 0 '\u03a9\u03bc\u03ad\u03b3\u03b1' [] - ap\n"
            "push /Btn 65540 None [] - ap\n"
            "submit /Btn 65540 None [] /SubmitForm ap\n"
            "reset /Btn 65540 None [] /ResetForm ap\n"
            "list /Ch 0 'b' [['a', 'Apple'], ['b', 'Banana']] - ap\n"
            "combo /Ch 131072 'b' [['a', 'Apple'], ['b', 'Banana']] - ap\n"
            "notes /Tx 4096 'two\\nlines' [] - ap\n");

  // qpdf lists as choices only options that are plain strings, not the
  // value and label pairs; pikepdf read those above.
  const std::string acroform =
      testing::RunCommand("qpdf --json --json-key=acroform " + testing::Quote(run.pdf)).output;
  for (const char* entry :
       {"\"fieldtype\": \"/Tx\"", "\"fieldtype\": \"/Ch\"", "\"fieldflags\": 131072",
        "\"fieldflags\": 65540", "\"fieldflags\": 4096", "\"value\": \"u:b\"",
        "\"value\": \"u:Gr\u00fc\u00dfe\"", "\"value\": \"u:two\\nlines\""})
    EXPECT_NE(acroform.find(entry), std::string::npos) << entry << "\n" << acroform;

  // The appearances as written: the caption, and the value in the host's
  // code page.
  const auto shown = [&](const std::string& name) {
    return testing::RunCommand(
               "qpdf --show-object=" + std::to_string(NormalAppearanceOf("\n" + run.fields, name)) +
               " --filtered-stream-data " + testing::Quote(run.pdf))
        .output;
  };
  EXPECT_NE(shown("push").find("(OK) Tj"), std::string::npos) << shown("push");
  EXPECT_NE(shown("greeting")
                .find("(Gr\xfc\xdf"
                      "e) Tj"),
            std::string::npos)
      << shown("greeting");
  EXPECT_NE(shown("combo").find("(Banana) Tj"), std::string::npos) << shown("combo");

  // The push button's face, grey away from its bevel and caption, the same
  // in both readers.
  constexpr int kDpi = 144;
  const KindControl& push = kKinds[4];
  const RenderedPage poppler = RenderedPage::Poppler(run.pdf, kDpi, fixture.dir.path(), 1);
  const RenderedPage mupdf = RenderedPage::MuPDF(run.pdf, kDpi, fixture.dir.path(), 1);
  ASSERT_GT(poppler.Width(), 0);
  ASSERT_GT(mupdf.Width(), 0);
  const int top = static_cast<int>(push.y * kDpi);
  const int left = static_cast<int>(push.x * kDpi);
  for (const double across : {0.6, 0.75, 0.9}) {
    for (const double down : {0.3, 0.5, 0.7}) {
      const int x = left + static_cast<int>(across * 1.5 * kDpi);
      const int y = top + static_cast<int>(down * 0.3 * kDpi);
      EXPECT_TRUE(testing::Near(poppler.At(x, y), {192, 192, 192}, 3))
          << "pdftoppm " << testing::Describe(poppler.At(x, y));
      EXPECT_TRUE(testing::Near(mupdf.At(x, y), poppler.At(x, y), 3))
          << "mutool " << testing::Describe(mupdf.At(x, y));
    }
  }
  // Outside the button the page stays white.
  EXPECT_TRUE(testing::Near(poppler.At(left - 4, top + 20), {255, 255, 255}, 3));
}

// Values and options are strings of their fields, encrypted with their
// keys: decrypted, the file reads as the plain one does.
TEST(FormFieldExport, EncryptedFieldsReadAsPlainOnes) {
  ExportFixture plain;
  const std::string expected = ExportEveryKind(plain).fields;
  ExportFixture fixture;
  fixture.settings().SetEncryptionType(3);
  fixture.settings().SetOpenPassword(u"user");
  fixture.AddDocument({kLetter, kLetter});
  DrawEveryKind(fixture);
  ASSERT_TRUE(fixture.Export());
  const auto pdf = fixture.dir / "decrypted.pdf";
  ASSERT_TRUE(testing::DecryptedCopy(fixture.output(), "user", pdf));
  EXPECT_TRUE(testing::QpdfCheckClean(pdf));
  const auto script = fixture.dir / "kinds.py";
  testing::WriteFileBytes(script, kKindsScript);
  const auto run =
      testing::RunCommand("/usr/bin/python3 " + testing::Quote(script) + " " + testing::Quote(pdf));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // qpdf renumbers the objects of its copy.
  EXPECT_EQ(WithoutObjectNumbers(run.output), WithoutObjectNumbers(expected));
}

// PDF/A-1b forbids additional actions in widgets: reset and submit buttons
// are plain push buttons there, and the file stays clean.
TEST(FormFieldExport, PDFAButtonsHaveNoActions) {
  ExportFixture fixture;
  fixture.settings().SetPDFVersion(5);
  const KindsRun run = ExportEveryKind(fixture);
  EXPECT_TRUE(testing::QpdfCheckClean(run.pdf));
  EXPECT_NE(run.fields.find("\nsubmit /Btn 65540 None [] - "), std::string::npos) << run.fields;
  EXPECT_NE(run.fields.find("\nreset /Btn 65540 None [] - "), std::string::npos) << run.fields;
  const std::string objects =
      testing::RunCommand("qpdf --qdf --object-streams=disable " + testing::Quote(run.pdf) + " -")
          .output;
  ASSERT_NE(objects.find("/FT /Btn"), std::string::npos) << objects;
  EXPECT_EQ(objects.find("/AA"), std::string::npos);
  EXPECT_EQ(objects.find("/ResetForm"), std::string::npos);
}

}  // namespace
}  // namespace pympdf
