// Layers drawn through the port as a host draws them, exported through the
// public API and judged by real readers: pikepdf reads the optional-content
// properties and the groups, poppler renders what a viewer shows, qpdf
// checks and decrypts the file.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/WPDFDocument.h"
#include "graphics/WPDFMarkingContext.h"
#include "host/config/AppPrefManager.h"
#include "pdf/document/WPDFPage.h"
#include "pdf/document/WPDFProperty.h"
#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/PdfInspect.h"
#include "support/RenderedPage.h"
#include "support/SettingsDocument.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::Near;
using testing::Quote;
using testing::RenderedPage;
using testing::Rgb;
using testing::RunCommand;

constexpr int32_t kInch = 254000;
constexpr int32_t In(double inches) { return static_cast<int32_t>(inches * kInch); }
constexpr int32_t kPDF14 = 1, kPDF15 = 2, kPDFX4 = 11;
constexpr const char* kPrintWhenVisible = "PDF Export/LayerPrintWhenVisible";

const Rgb kWhite{255, 255, 255}, kRedPixel{255, 0, 0}, kBluePixel{0, 0, 255};
const RUV_FILL kRed = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(255, 0, 0));
const RUV_FILL kBlue = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(0, 0, 255));

// The host's preference for one test, cleared after it.
class PrintWhenVisible {
 public:
  explicit PrintWhenVisible(bool value) {
    CAppPrefManager::GetInstance().SetBool(kPrintWhenVisible, value);
  }
  ~PrintWhenVisible() { CAppPrefManager::GetInstance().Clear(kPrintWhenVisible); }
};

// The record refers to the name, which must outlive it.
HostLayer Layer(std::u16string_view name, bool visible, bool printable = true) {
  HostLayer layer;
  layer.name = name.data();
  layer.nameLength = static_cast<int32_t>(name.size());
  layer.visible = visible ? 1 : 0;
  layer.printable = printable ? 1 : 0;
  return layer;
}

// A square of one inch, its lower left corner x, y inches from the centre
// of the page.
int32_t FillSquare(const PortDriver& port, const RUV_FILL& fill, double x, double y) {
  DISPATTRIB attributes;
  attributes.fill = &fill;
  PymCrv::PolycurveT curve;
  return port.DrawPolycurve(attributes, curve.Rectangle({In(x), In(y + 1), In(x + 1), In(y)}));
}

// What pikepdf reads of the optional content: every group object of the
// file with its usage, then the groups the catalog lists (/OCGs, /Order,
// /ON, /OFF) and its usage events. Groups are named by their /Name. Mode
// show-all instead saves a copy with every group turned on.
constexpr const char* kDescribeScript = R"(
import sys, pikepdf
pdf = pikepdf.open(sys.argv[2], password=sys.argv[3] if len(sys.argv) > 3 else '')
oc = pdf.Root.get('/OCProperties')
if sys.argv[1] == 'show-all':
    oc.D.ON = pikepdf.Array(list(oc.OCGs))
    oc.D.OFF = pikepdf.Array()
    pdf.save(sys.argv[3])
    sys.exit(0)
groups = [o for o in pdf.objects if isinstance(o, pikepdf.Dictionary) and o.get('/Type') == '/OCG']
print('groups in file:', len(groups))
for g in groups:
    usage = g.get('/Usage')
    print('usage of', str(g.Name) + ':',
          'none' if usage is None else str(usage.Print.PrintState) + ' ' + str(usage.Export.ExportState))
if oc is None:
    print('no properties')
    sys.exit(0)
names = lambda array: ','.join(str(g.Name) for g in array)
print('OCGs:', names(oc.OCGs))
for key in ('/Order', '/ON', '/OFF'):
    print(key[1:] + ':', names(oc.D[key]))
for event in oc.D.get('/AS', []):
    print('AS', str(event.Event), names(event.OCGs), str(event.Category[0]))
)";

std::string Pikepdf(const std::string& mode, const std::filesystem::path& pdf,
                    const std::filesystem::path& dir, const std::string& extra = "") {
  const auto script = dir / "optional_content.py";
  testing::WriteFileBytes(script, kDescribeScript);
  // The system's interpreter, which has the distribution's pikepdf.
  const auto run = RunCommand("/usr/bin/python3 " + Quote(script) + " " + mode + " " + Quote(pdf) +
                              (extra.empty() ? "" : " " + extra));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return run.output;
}

std::string DescribeOptionalContent(const std::filesystem::path& pdf,
                                    const std::filesystem::path& dir,
                                    const std::string& password = "") {
  return Pikepdf("describe", pdf, dir, password.empty() ? "" : Quote(password));
}

// The marked-content operators of a content stream, in order; every "EMC"
// must close a "BDC" and none may stay open.
std::string MarkedContent(const std::string& content) {
  static const std::regex kOperator(R"((?:^|\s)(BDC|EMC)(?=\s|$))");
  std::string ops;
  for (auto it = std::sregex_iterator(content.begin(), content.end(), kOperator);
       it != std::sregex_iterator(); ++it)
    ops += (ops.empty() ? "" : " ") + (*it)[1].str();
  return ops;
}

// Exports one 4 by 3 inch page drawn by draw; the file must be clean for
// qpdf (the fixture's export checks that every content stream balances).
void ExportPage(ExportFixture& fixture, const std::function<void(const PortDriver&)>& draw) {
  fixture.AddDocument({{4 * kInch, 3 * kInch}});
  fixture.KeepColoursAsDrawn();
  fixture.DrawPagesWith(draw);
  ASSERT_TRUE(fixture.Export());
  ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));
}

// A red square in a visible layer on the left, a blue one in a hidden
// printable layer on the right.
void DrawShownAndHidden(const PortDriver& port) {
  EXPECT_EQ(port.BeginLayer(Layer(u"Shown", true)), PortResult::kDone);
  EXPECT_EQ(FillSquare(port, kRed, -1.5, -0.5), PortResult::kDone);
  EXPECT_EQ(port.EndLayer(), PortResult::kDone);
  EXPECT_EQ(port.BeginLayer(Layer(u"Hidden", false)), PortResult::kDone);
  EXPECT_EQ(FillSquare(port, kBlue, 0.5, -0.5), PortResult::kDone);
  EXPECT_EQ(port.EndLayer(), PortResult::kDone);
}

TEST(Layers, AHiddenLayerIsOffUntilItsStateIsTurnedOn) {
  const PrintWhenVisible preference(false);
  ExportFixture fixture;
  fixture.settings().SetPDFVersion(kPDF15);
  ExportPage(fixture, DrawShownAndHidden);
  EXPECT_EQ(DescribeOptionalContent(fixture.output(), fixture.dir.path()),
            "groups in file: 2\n"
            "usage of Shown: none\n"
            "usage of Hidden: /ON /ON\n"
            "OCGs: Shown,Hidden\n"
            "Order: Shown,Hidden\n"
            "ON: Shown\n"
            "OFF: Hidden\n"
            "AS /Print Hidden /Print\n"
            "AS /Export Hidden /Export\n");

  // At 72 dpi the page is 288 by 216 pixels; the squares' centres lie one
  // inch left and right of the page's.
  const RenderedPage asOpened = RenderedPage::Poppler(fixture.output(), 72, fixture.dir.path());
  ASSERT_EQ(asOpened.Width(), 288);
  EXPECT_EQ(asOpened.Complaints(), "");
  EXPECT_TRUE(Near(asOpened.At(72, 108), kRedPixel)) << testing::Describe(asOpened.At(72, 108));
  EXPECT_TRUE(Near(asOpened.At(216, 108), kWhite)) << testing::Describe(asOpened.At(216, 108));

  const auto allOn = fixture.dir / "all-on.pdf";
  Pikepdf("show-all", fixture.output(), fixture.dir.path(), Quote(allOn));
  const RenderedPage turnedOn = RenderedPage::Poppler(allOn, 72, fixture.dir.path());
  ASSERT_EQ(turnedOn.Width(), 288);
  EXPECT_TRUE(Near(turnedOn.At(72, 108), kRedPixel)) << testing::Describe(turnedOn.At(72, 108));
  EXPECT_TRUE(Near(turnedOn.At(216, 108), kBluePixel)) << testing::Describe(turnedOn.At(216, 108));
}

// A hidden layer still prints, through the usage events, unless the host
// prints layers only while they show.
TEST(Layers, OnlyHiddenLayersThatPrintCarryPrintUsage) {
  struct Case {
    bool printWhenVisible;
    const char* usage;  // of the layers "Shown", "Hidden", "Unprinted", and the events
  };
  const Case cases[] = {
      {false,
       "usage of Shown: none\n"
       "usage of Hidden: /ON /ON\n"
       "usage of Unprinted: none\n"},
      {true,
       "usage of Shown: none\n"
       "usage of Hidden: none\n"
       "usage of Unprinted: none\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printWhenVisible);
    const PrintWhenVisible preference(c.printWhenVisible);
    ExportFixture fixture;
    fixture.settings().SetPDFVersion(kPDF15);
    ExportPage(fixture, [](const PortDriver& port) {
      for (const HostLayer& layer :
           {Layer(u"Shown", true), Layer(u"Hidden", false), Layer(u"Unprinted", false, false)}) {
        EXPECT_EQ(port.BeginLayer(layer), PortResult::kDone);
        EXPECT_EQ(FillSquare(port, kRed, -0.5, -0.5), PortResult::kDone);
        EXPECT_EQ(port.EndLayer(), PortResult::kDone);
      }
    });
    EXPECT_EQ(DescribeOptionalContent(fixture.output(), fixture.dir.path()),
              std::string("groups in file: 3\n") + c.usage +
                  "OCGs: Shown,Hidden,Unprinted\n"
                  "Order: Shown,Hidden,Unprinted\n"
                  "ON: Shown\n"
                  "OFF: Hidden,Unprinted\n" +
                  (c.printWhenVisible ? ""
                                      : "AS /Print Hidden /Print\n"
                                        "AS /Export Hidden /Export\n"));
  }
}

// PDF/X-4 forbids the usage that would print a hidden layer, whatever the
// host prefers. (An export cannot be PDF/X-4 in this build yet, so the
// groups are judged in a file of their own.)
TEST(Layers, PDFX4GroupsCarryNoUsage) {
  const PrintWhenVisible preference(false);
  for (const auto& [version, usage] : {std::pair{kPDF15, "usage of Hidden: /ON /ON\n"},
                                       std::pair{kPDFX4, "usage of Hidden: none\n"}}) {
    SCOPED_TRACE(version);
    testing::TestPdfDocument pdf;
    pdf.settings().SetPDFVersion(version);
    WPDFProperty group(&pdf.document, pdf.document.NextObjectNumber(), 0,
                       {u"Hidden", false, true, false}, pdf.document.layerPrintWhenVisible);
    testing::ScratchDir dir;
    WPDFObject* objects[] = {&group};
    ASSERT_TRUE(pdf.Write(dir / "group.pdf", objects));
    ASSERT_TRUE(testing::QpdfCheckClean(dir / "group.pdf"));
    EXPECT_EQ(DescribeOptionalContent(dir / "group.pdf", dir.path()),
              std::string("groups in file: 1\n") + usage + "no properties\n");
  }
}

// Below PDF 1.5 there is no optional content: the host is told to draw its
// layers by other means, and the file holds no trace of them.
TEST(Layers, BeforePDF15TheLayerEscapesAreNotHandled) {
  for (const int32_t version : {0, kPDF14}) {
    SCOPED_TRACE(version);
    ExportFixture fixture;
    fixture.settings().SetPDFVersion(version);
    ExportPage(fixture, [](const PortDriver& port) {
      EXPECT_EQ(port.BeginLayer(Layer(u"Layer", true)), PortResult::kNotHandled);
      EXPECT_EQ(FillSquare(port, kRed, -0.5, -0.5), PortResult::kDone);
      EXPECT_EQ(port.EndLayer(), PortResult::kNotHandled);
    });
    EXPECT_EQ(DescribeOptionalContent(fixture.output(), fixture.dir.path()),
              "groups in file: 0\nno properties\n");
    EXPECT_EQ(MarkedContent(testing::PageContents(fixture.output()).at(0)), "");
  }
}

// Each end takes the marker of its own begin: a begin that wrote nothing
// has an end that writes nothing, and an end with nothing begun writes
// nothing either, so no "EMC" closes what it did not open.
TEST(Layers, EveryEndClosesOnlyWhatItsBeginOpened) {
  const std::u16string name = u"Layer";
  HostLayer malformed = Layer(name, true);
  malformed.nameLength = -1;
  HostLayer tooLong = Layer(name, true);
  tooLong.nameLength = HostLayer::kMaxNameLength + 1;
  HostLayer unnamed;
  enum Step { kBegin, kBeginNull, kBeginMalformed, kBeginTooLong, kBeginUnnamed, kEnd };
  struct Case {
    const char* name;
    std::vector<std::pair<Step, int32_t>> steps;  // with the answer of each
    const char* markedContent;
    int groups;
  };
  const Case cases[] = {
      {"nested", {{kBegin, 0}, {kBegin, 0}, {kEnd, 0}, {kEnd, 0}}, "BDC BDC EMC EMC", 2},
      {"end with nothing begun", {{kEnd, 101}, {kBegin, 0}, {kEnd, 0}, {kEnd, 101}}, "BDC EMC", 1},
      {"no layer record", {{kBegin, 0}, {kBeginNull, 202}, {kEnd, 0}, {kEnd, 0}}, "BDC EMC", 1},
      {"a malformed name",
       {{kBegin, 0}, {kBeginMalformed, 200}, {kEnd, 0}, {kEnd, 0}},
       "BDC EMC",
       1},
      {"a name too long", {{kBeginTooLong, 200}, {kEnd, 0}}, "", 0},
      {"an empty name", {{kBeginUnnamed, 0}, {kEnd, 0}}, "BDC EMC", 1},
      {"left open", {{kBegin, 0}, {kBegin, 0}, {kEnd, 0}}, "BDC BDC EMC EMC", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExportFixture fixture;
    fixture.settings().SetPDFVersion(kPDF15);
    ExportPage(fixture, [&](const PortDriver& port) {
      for (const auto& [step, answer] : c.steps) {
        switch (step) {
          case kBegin:
            EXPECT_EQ(port.BeginLayer(Layer(name, true)), answer);
            break;
          case kBeginNull:
            EXPECT_EQ(port.Escape(PortEscapeCode::kBeginLayer, nullptr), answer);
            break;
          case kBeginMalformed:
            EXPECT_EQ(port.BeginLayer(malformed), answer);
            break;
          case kBeginTooLong:
            EXPECT_EQ(port.BeginLayer(tooLong), answer);
            break;
          case kBeginUnnamed:
            EXPECT_EQ(port.BeginLayer(unnamed), answer);
            break;
          case kEnd:
            EXPECT_EQ(port.EndLayer(), answer);
            break;
        }
        EXPECT_EQ(FillSquare(port, kRed, -0.5, -0.5), PortResult::kDone);
      }
    });
    EXPECT_EQ(MarkedContent(testing::PageContents(fixture.output()).at(0)), c.markedContent);
    const std::string described = DescribeOptionalContent(fixture.output(), fixture.dir.path());
    EXPECT_EQ(described.find("groups in file: " + std::to_string(c.groups) + "\n"), 0u)
        << described;
  }
}

// Without a content stream to mark there is nothing to begin or end: both
// escapes answer a missing argument and the end still takes its marker.
TEST(Layers, WithoutACurrentStreamTheEscapesAnswerMissingArgument) {
  testing::SettingsDocument fixture;
  fixture.settings().SetPDFVersion(kPDF15);
  WPDFDocument& document = fixture.document;
  const std::u16string name = u"Layer";
  HostLayer layer = Layer(name, true);
  EXPECT_EQ(document.Escape(PortEscapeCode::kBeginLayer, &layer, nullptr),
            PortResult::kMissingArgument);
  EXPECT_EQ(document.markedContentStack, std::vector<bool>{false});
  EXPECT_EQ(document.Escape(PortEscapeCode::kEndLayer, nullptr, nullptr),
            PortResult::kMissingArgument);
  EXPECT_TRUE(document.markedContentStack.empty());
  EXPECT_TRUE(document.optionalContent.Groups().empty());
}

// A layer begun while a form's stream is current (a symbol being defined,
// a group) is named in the form's resources, not the page's, and is still
// one of the document's groups, which the catalog lists.
TEST(Layers, ALayerInsideAFormIsOneOfTheDocumentsGroups) {
  testing::SettingsDocument fixture;
  fixture.settings().SetPDFVersion(kPDF15);
  fixture.settings().SetPortability(1);
  WPDFDocument& document = fixture.document;
  document.documentResources = std::make_unique<WPDFResources>(&document, nullptr);
  document.catalog = std::make_unique<WPDFWriteRedirectObject>(
      &document, document.NextObjectNumber(), 0, "Catalog",
      [&](WPDFFile* f) { return WPDFDocument::WriteCatalog(&document, f); });
  document.pageTree =
      std::make_unique<WPDFPageTree>(&document, document.NextObjectNumber(), 0, "WPDFPageTree");
  WPDFPage page(&document, document.NextObjectNumber(), 1, nullptr, 1, true);
  document.currentPage = &page;
  WPDFMarkingContext form(&document, document.NextObjectNumber(), 0, nullptr, {}, "WPDFSymbol");
  ASSERT_TRUE(form.PrepareData());
  document.currentContext = &form;

  const std::u16string name = u"In a symbol";
  HostLayer layer = Layer(name, false);
  ASSERT_EQ(document.Escape(PortEscapeCode::kBeginLayer, &layer, nullptr), PortResult::kDone);
  ASSERT_EQ(document.Escape(PortEscapeCode::kEndLayer, nullptr, nullptr), PortResult::kDone);
  ASSERT_EQ(document.optionalContent.Groups().size(), 1u);
  const WPDFProperty& group = *document.optionalContent.Groups()[0];
  EXPECT_EQ(group.Layer().name, name);
  EXPECT_EQ(form.Resources()->Resources(WPDFResources::Category::Properties).size(), 1u);
  EXPECT_TRUE(page.Resources().Resources(WPDFResources::Category::Properties).empty());

  const std::string reference = std::to_string(group.ObjectNumber()) + " 0 R";
  const std::string catalog = testing::WriteObject(*document.catalog).bytes;
  for (const char* list : {"/Order[", "/OFF[", "/OCGs["})
    EXPECT_NE(catalog.find(list + reference), std::string::npos) << list << "\n" << catalog;
  EXPECT_NE(catalog.find("/ON[]"), std::string::npos) << catalog;
  document.currentContext = nullptr;
  document.currentPage = nullptr;
}

// Layer names are strings of their groups: in an encrypted file each is
// encrypted with its group's key, and decrypts to the name the host gave,
// whatever its characters.
TEST(Layers, EncryptedNamesDecryptToTheHostsNames) {
  const std::u16string name = u"Ebene \u00FC \u65E5\u672C \U0001F600";
  const std::string utf8 = "Ebene \xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80";
  for (const int mode : {0, 2, 3}) {
    SCOPED_TRACE(mode);
    ExportFixture fixture;
    fixture.settings().SetPDFVersion(8);
    fixture.settings().SetEncryptionType(mode);
    fixture.settings().SetOpenPassword(u"user");
    fixture.AddDocument({{4 * kInch, 3 * kInch}});
    fixture.DrawPagesWith([&](const PortDriver& port) {
      EXPECT_EQ(port.BeginLayer(Layer(name, true)), PortResult::kDone);
      EXPECT_EQ(FillSquare(port, kRed, -0.5, -0.5), PortResult::kDone);
      EXPECT_EQ(port.EndLayer(), PortResult::kDone);
    });
    ASSERT_TRUE(fixture.Export());
    const auto check = RunCommand("qpdf --check --password=user " + Quote(fixture.output()));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    // The name's units never reach the disk in the clear.
    EXPECT_EQ(fixture.OutputBytes().find("FEFF004500620065006E0065"), std::string::npos);

    const auto decrypted = fixture.dir / "decrypted.pdf";
    ASSERT_EQ(RunCommand("qpdf --password=user --decrypt " + Quote(fixture.output()) + " " +
                         Quote(decrypted))
                  .exitCode,
              0);
    const std::string described = DescribeOptionalContent(decrypted, fixture.dir.path());
    EXPECT_NE(described.find("OCGs: " + utf8 + "\n"), std::string::npos) << described;
    EXPECT_NE(described.find("ON: " + utf8 + "\n"), std::string::npos) << described;
  }
}

// A group is a plain dictionary and keeps no data file open: a page of more
// layers than the process may open descriptors exports whole.
TEST(Layers, LayersNeedNoFileDescriptorEach) {
  constexpr rlim_t kDescriptors = 64;
  constexpr int kLayers = 3 * kDescriptors;
  ExportFixture fixture;
  fixture.settings().SetPDFVersion(kPDF15);
  fixture.AddDocument({{4 * kInch, 3 * kInch}});
  const std::u16string name = u"Layer";
  fixture.DrawPagesWith([&](const PortDriver& port) {
    for (int i = 0; i < kLayers; ++i) {
      ASSERT_EQ(port.BeginLayer(Layer(name, i % 2 == 0)), PortResult::kDone) << i;
      ASSERT_EQ(FillSquare(port, kRed, -0.5, -0.5), PortResult::kDone);
      ASSERT_EQ(port.EndLayer(), PortResult::kDone);
    }
  });
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit lowered = saved;
  lowered.rlim_cur = std::min(saved.rlim_cur, kDescriptors);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  const bool exported = fixture.Export();
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  ASSERT_TRUE(exported);
  ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));
  const std::string described = DescribeOptionalContent(fixture.output(), fixture.dir.path());
  EXPECT_NE(described.find("groups in file: " + std::to_string(kLayers) + "\n"), std::string::npos)
      << described;
  EXPECT_TRUE(testing::ContentStreamsBalanced(fixture.output()));
}

}  // namespace
}  // namespace pympdf
