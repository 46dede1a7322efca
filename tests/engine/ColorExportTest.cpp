// Colour-managed exports through the public API, judged by real readers:
// a PDF 1.4 file whose fills stand in the document's ICC-based spaces, and
// the PDF/X and PDF/A files with their output intents, read back by qpdf,
// pikepdf, poppler, mupdf and Ghostscript.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/PdfInspect.h"
#include "support/ProfileFiles.h"
#include "support/RenderedPage.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::Quote;
using testing::RunCommand;

constexpr int32_t kInch = 254000;

// What pikepdf reads of the colour of a file, one fact a line:
//   intent <S> condition=<0|1> N=<n> class=<class> space=<space> major=<v>
//   xmp pdfaid=<0|1> pdfxid=<0|1>
//   iccbased <space object> <profile object>
//   space <resource name> <object>   (the first page's /ColorSpace)
constexpr const char* kReport = R"(
import sys, pikepdf
pdf = pikepdf.open(sys.argv[1])
root = pdf.Root
for oi in root.get('/OutputIntents', []):
    p = oi.get('/DestOutputProfile')
    data = p.read_bytes() if p is not None else b'\0' * 20
    print('intent %s condition=%d N=%s class=%s space=%s major=%d' % (
        oi.S, '/OutputCondition' in oi, p.get('/N') if p is not None else '-',
        data[12:16].decode('latin1'), data[16:20].decode('latin1').strip(), data[8]))
meta = root.get('/Metadata')
xmp = meta.read_bytes().decode('utf-8', 'replace') if meta is not None else ''
print('xmp pdfaid=%d pdfxid=%d' % ('pdfaid:part' in xmp, 'pdfxid:GTS_PDFXVersion' in xmp))
for obj in pdf.objects:
    if isinstance(obj, pikepdf.Array) and len(obj) == 2 and obj[0] == pikepdf.Name('/ICCBased'):
        print('iccbased %d %d' % (obj.objgen[0], obj[1].objgen[0]))
spaces = pdf.pages[0].Resources.get('/ColorSpace', {})
for name in sorted(spaces.keys()):
    print('space %s %d' % (name, spaces[name].objgen[0]))
)";

std::vector<std::string> Report(const ExportFixture& fixture) {
  const std::filesystem::path script = fixture.dir / "report.py";
  testing::WriteFileBytes(script, kReport);
  const auto result =
      RunCommand("/usr/bin/python3 " + Quote(script) + " " + Quote(fixture.output()));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  std::vector<std::string> lines;
  std::istringstream in(result.output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> LinesStarting(const std::vector<std::string>& lines,
                                       const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : lines)
    if (line.starts_with(prefix)) found.push_back(line);
  return found;
}

// Three squares side by side on a 3 by 1 inch page: RGB, CMYK, gray.
void DrawThreeFills(const PortDriver& port) {
  const RUV_FILL fills[] = {RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(200, 40, 60)),
                            RUV_FILL::Uniform(CLR_COLORSPEC::MakeCMYK(0, 60, 100, 0)),
                            RUV_FILL::Uniform(CLR_COLORSPEC::MakeGRAY(128))};
  for (int i = 0; i < 3; ++i) {
    DISPATTRIB attributes;
    attributes.fill = &fills[i];
    PymCrv::PolycurveT square;
    const int32_t left = -3 * kInch / 2 + i * kInch;
    EXPECT_EQ(port.DrawPolycurve(attributes,
                                 square.Rectangle({left, kInch / 2, left + kInch, -kInch / 2})),
              PortResult::kDone);
  }
}

void DrawFillsOnThePage(ExportFixture& fixture) {
  fixture.calls.drawPage = [](void* port, int32_t) { DrawThreeFills(PortDriver(port)); };
}

TEST(ColorExport, FillsStandInTheDocumentsICCSpaces) {
  testing::ProfileFiles files;
  ExportFixture fixture;
  fixture.AddDocument({{3 * kInch, kInch}});
  fixture.hosts[0]->colorContext =
      testing::ProfileFiles::ContextWith(ColorSystem::ColorModel::RGB, files.rgb);
  IPDFSettings& settings = fixture.settings();
  settings.SetPDFVersion(1);
  settings.SetObjectColors(3);
  settings.SetEmbedColorProfile(true);
  DrawFillsOnThePage(fixture);
  ASSERT_TRUE(fixture.Export());
  ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));

  const std::vector<std::string> report = Report(fixture);
  std::map<std::string, int> spaces;
  for (const std::string& line : LinesStarting(report, "space ")) {
    std::istringstream in(line.substr(6));
    std::string name;
    int object = 0;
    in >> name >> object;
    spaces[name] = object;
  }
  ASSERT_EQ(spaces.size(), 6u) << "three defaults and three names";
  for (const char* key : {"/DefaultRGB", "/DefaultCMYK", "/DefaultGray"}) {
    const int object = spaces[key];
    EXPECT_EQ(spaces["/CS" + std::to_string(object)], object) << key;
  }
  // The RGB space's profile is the host's file, byte for byte.
  int rgbProfile = 0;
  for (const std::string& line : LinesStarting(report, "iccbased ")) {
    std::istringstream in(line.substr(9));
    int space = 0, profile = 0;
    in >> space >> profile;
    if (space == spaces["/DefaultRGB"]) rgbProfile = profile;
  }
  ASSERT_NE(rgbProfile, 0);
  const std::filesystem::path data = fixture.dir / "profile.icc";
  const auto shown =
      RunCommand("qpdf --show-object=" + std::to_string(rgbProfile) + " --filtered-stream-data " +
                 Quote(fixture.output()) + " > " + Quote(data));
  ASSERT_EQ(shown.exitCode, 0) << shown.output;
  EXPECT_EQ(testing::ReadFileBytes(data), testing::ReadFileBytes(files.rgb));

  // The RGB fill read through its sRGB profile is the colour drawn.
  for (const auto& [reader, page] :
       {std::pair{"pdftoppm",
                  testing::RenderedPage::Poppler(fixture.output(), 72, fixture.dir.path())},
        std::pair{"mutool",
                  testing::RenderedPage::MuPDF(fixture.output(), 72, fixture.dir.path())}}) {
    ASSERT_EQ(page.Width(), 216) << reader;
    EXPECT_EQ(page.Complaints(), "") << reader;
    EXPECT_TRUE(testing::Near(page.At(36, 36), {200, 40, 60}, 3))
        << reader << ": " << testing::Describe(page.At(36, 36));
  }
}

// Each standard's file: its header, one output intent with a profile of
// the class, space and version the standard needs, its metadata, and no
// ICC-based content space or transparency where the standard forbids them.
TEST(ColorExport, StandardsCarryTheirOutputIntent) {
  struct Case {
    const char* name;
    int32_t version;
    int32_t objectColors;
    const char* header;
    const char* intent;
    const char* xmp;
  };
  const Case cases[] = {
      {"PDF/X-1a", 3, 1, "%PDF-1.3",
       "intent /GTS_PDFX condition=0 N=4 class=prtr space=CMYK major=2", "xmp pdfaid=0 pdfxid=0"},
      {"PDF/X-3", 4, 1, "%PDF-1.3",
       "intent /GTS_PDFX condition=0 N=4 class=prtr space=CMYK major=2", "xmp pdfaid=0 pdfxid=0"},
      {"PDF/X-4", 11, 1, "%PDF-1.6",
       "intent /GTS_PDFX condition=1 N=4 class=prtr space=CMYK major=2", "xmp pdfaid=0 pdfxid=1"},
      {"PDF/A-1b, native colours", 5, 3, "%PDF-1.4",
       "intent /GTS_PDFA1 condition=0 N=4 class=prtr space=CMYK major=2", "xmp pdfaid=1 pdfxid=0"},
      {"PDF/A-1b, RGB colours", 5, 0, "%PDF-1.4",
       "intent /GTS_PDFA1 condition=0 N=3 class=mntr space=RGB major=2", "xmp pdfaid=1 pdfxid=0"},
  };
  for (const Case& c : cases) {
    ExportFixture fixture;
    fixture.AddDocument({{3 * kInch, kInch}});
    fixture.settings().SetPDFVersion(c.version);
    fixture.settings().SetObjectColors(c.objectColors);
    DrawFillsOnThePage(fixture);
    ASSERT_TRUE(fixture.Export()) << c.name;
    EXPECT_TRUE(testing::QpdfCheckClean(fixture.output())) << c.name;
    const std::string bytes = fixture.OutputBytes();
    EXPECT_TRUE(bytes.starts_with(std::string(c.header) + "\r\n")) << c.name;
    const std::vector<std::string> report = Report(fixture);
    EXPECT_EQ(LinesStarting(report, "intent "), std::vector<std::string>{c.intent}) << c.name;
    EXPECT_EQ(LinesStarting(report, "xmp "), std::vector<std::string>{c.xmp}) << c.name;
    if (c.version == 3) {
      EXPECT_TRUE(LinesStarting(report, "iccbased ").empty()) << c.name;
    }
    if (c.version != 11) {
      EXPECT_EQ(bytes.find("/SMask"), std::string::npos) << c.name;
      EXPECT_EQ(bytes.find("/ca "), std::string::npos) << c.name;
    }
    if (c.version == 5 && c.objectColors == 3) {
      // One intent, one device model: the RGB fill was turned into CMYK.
      const std::string content = testing::PageContents(fixture.output()).at(0);
      EXPECT_EQ(content.find("rg\r\n"), std::string::npos) << content;
      EXPECT_NE(content.find("k\r\n"), std::string::npos) << content;
    }
    const auto gs = RunCommand(
        "gs -q -dNOPAUSE -dBATCH -dSAFER -dPDFSTOPONERROR "
        "-sDEVICE=nullpage " +
        Quote(fixture.output()));
    EXPECT_EQ(gs.exitCode, 0) << c.name << ": " << gs.output;
    EXPECT_EQ(gs.output, "") << c.name;
  }
}

// A password stored before the standard was chosen: the standard forbids
// encryption, and writing the file in the clear would drop what the user
// asked for, so nothing is written.
TEST(ColorExport, StandardWithAStoredPasswordWritesNoFile) {
  for (int32_t version : {3, 4, 5, 11}) {
    ExportFixture fixture;
    fixture.AddDocument({{3 * kInch, kInch}});
    fixture.settings().SetPDFVersion(1);
    fixture.settings().SetOpenPassword(u"secret");
    fixture.settings().SetPDFVersion(version);
    EXPECT_FALSE(fixture.Export()) << version;
    EXPECT_FALSE(std::filesystem::exists(fixture.output())) << version;
  }
}

}  // namespace
}  // namespace pympdf
