// Fountain fills and gradient meshes exported through the public API and
// judged by real readers: qpdf reads the shading objects back, poppler,
// mupdf and Ghostscript render the ramps, Ghostscript's separations show a
// spot ink's plate, and an AES-256 file decrypts to the plain one.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "pympdf/DeviceNColor.h"
#include "pympdf/HostMesh.h"
#include "pympdf/PortDriver.h"
#include "pympdf/SpotColorNames.h"
#include "support/ExportFixture.h"
#include "support/HostDrawing.h"
#include "support/HostFountain.h"
#include "support/TwoByTwoMesh.h"
#include "support/PdfInspect.h"
#include "support/RenderedPage.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using testing::In;
using testing::kInch;
using testing::Near;
using testing::RenderedPage;
using testing::Rgb;

const Rgb kRedPixel{255, 0, 0}, kBluePixel{0, 0, 255};

// A fountain with its stops, kept together so the record's pointer holds.
using Fountain = testing::HostFountain;

std::vector<RUV_FOUNTAINCOLOR> RedToBlue() {
  return {{CLR_COLORSPEC::MakeRGB(255, 0, 0), 0, 50}, {CLR_COLORSPEC::MakeRGB(0, 0, 255), 100, 50}};
}

// A square of side inches, centred at (x, y) inches, filled as given.
int32_t FillSquare(const PortDriver& port, const RUV_FILL& fill, double x, double y, double side) {
  const tagRECT box{In(x - side / 2), In(y + side / 2), In(x + side / 2), In(y - side / 2)};
  PymCrv::PolycurveT square;
  square.Rectangle(box);
  DISPATTRIB attributes;
  attributes.fill = &fill;
  return port.DrawPolycurve(attributes, square, &box);
}

struct Probe {
  const char* where;
  int x, y;  // pixels at 72 dpi from the top left
  Rgb color;
};

// Every reader renders the file without complaint and shows each probe
// within tolerance.
void ExpectRendered(const testing::ExportFixture& fixture, const std::vector<Probe>& probes,
                    int tolerance, const std::filesystem::path& pdf = {}) {
  const std::filesystem::path file = pdf.empty() ? fixture.output() : pdf;
  for (const auto& [reader, page] :
       {std::pair{"pdftoppm", RenderedPage::Poppler(file, 72, fixture.dir.path())},
        std::pair{"mutool", RenderedPage::MuPDF(file, 72, fixture.dir.path())},
        std::pair{"gs", RenderedPage::Ghostscript(file, 72, fixture.dir.path())}}) {
    EXPECT_EQ(page.Complaints(), "") << reader;
    ASSERT_GT(page.Width(), 0) << reader;
    for (const Probe& p : probes)
      EXPECT_TRUE(Near(page.At(p.x, p.y), p.color, tolerance))
          << reader << ", " << p.where << ": " << testing::Describe(page.At(p.x, p.y));
  }
}

// The objects qpdf reads whose JSON holds the text.
std::vector<std::string> ObjectsWith(const std::filesystem::path& pdf, const std::string& text,
                                     const std::string& password = "") {
  std::vector<std::string> found;
  for (const auto& [number, json] : testing::QpdfObjects(pdf, password))
    if (json.find(text) != std::string::npos) found.push_back(json);
  return found;
}

// The shading types and, for each, the types of its function and pieces.
std::string ShadingSummary(const std::filesystem::path& pdf, const std::string& password = "") {
  const auto objects = testing::QpdfObjects(pdf, password);
  const std::regex reference("\"/Function\": \"(\\d+) 0 R\"");
  const std::regex pieces("\"(\\d+) 0 R\"");
  std::string summary;
  for (const auto& [number, json] : objects) {
    std::smatch type;
    if (!std::regex_search(json, type, std::regex("\"/ShadingType\": (\\d+)"))) continue;
    summary += "shading " + type[1].str();
    std::smatch function;
    if (std::regex_search(json, function, reference)) {
      const std::string& stitching = objects.at(std::stoul(function[1].str()));
      std::smatch ft;
      std::regex_search(stitching, ft, std::regex("\"/FunctionType\": (\\d+)"));
      summary += " function " + ft[1].str() + " of";
      const std::string list = stitching.substr(stitching.find("/Functions"));
      for (auto it = std::sregex_iterator(list.begin(), list.begin() + list.find(']'), pieces);
           it != std::sregex_iterator(); ++it) {
        std::smatch pt;
        const std::string& piece = objects.at(std::stoul((*it)[1].str()));
        std::regex_search(piece, pt, std::regex("\"/FunctionType\": (\\d+)"));
        summary += " " + pt[1].str();
      }
    }
    summary += "\n";
  }
  return summary;
}

void ExportPage(testing::ExportFixture& fixture, tagSIZE size,
                std::function<void(const PortDriver&)> draw) {
  fixture.AddDocument({size});
  fixture.KeepColoursAsDrawn();
  fixture.DrawPagesWith(std::move(draw));
  ASSERT_TRUE(fixture.Export());
  ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));
}

// An 8 by 2 inch page: linear, radial, conical and square fountains from
// red to blue side by side, each 1.8 inches square.
TEST(FountainExport, EachFountainTypeIsItsShadingAndShowsItsStopColours) {
  testing::ExportFixture fixture;
  fixture.settings().SetPDFVersion(1);
  ExportPage(fixture, {8 * kInch, 2 * kInch}, [](const PortDriver& port) {
    for (const uint16_t type : {RUV_FOUNTAINFILL::kLinear, RUV_FOUNTAINFILL::kRadial,
                                RUV_FOUNTAINFILL::kConical, RUV_FOUNTAINFILL::kSquare}) {
      const Fountain fountain(type, RedToBlue());
      EXPECT_EQ(FillSquare(port, fountain.fill, -3 + 2 * (type - 1), 0, 1.8), PortResult::kDone);
    }
  });
  EXPECT_EQ(ShadingSummary(fixture.output()),
            "shading 2 function 3 of 2\nshading 3 function 3 of 2\n"
            "shading 6 function 3 of 2\nshading 4 function 3 of 2\n");
  // Stop 0 starts a linear ramp and is the outside of the others; the
  // last stop ends it and is their centre (for conical, the far side).
  ExpectRendered(fixture,
                 {
                     {"linear, its start", 9, 72, kRedPixel},
                     {"linear, its end", 135, 72, kBluePixel},
                     {"radial, its centre", 216, 72, kBluePixel},
                     {"radial, its corner", 152, 8, kRedPixel},
                     {"conical, along its angle", 410, 71, kRedPixel},
                     {"conical, opposite its angle", 310, 71, kBluePixel},
                     {"square, its centre", 504, 72, kBluePixel},
                     {"square, its corner", 440, 8, kRedPixel},
                     {"beside the linear fountain", 140, 72, testing::kWhite},
                 },
                 8);
}

// At PDF 1.3 a linear fountain of ten steps is an image of ten pixels,
// which every reader shows as ten bands from black to white.
TEST(FountainExport, SteppedLinearFountainAtPdf13IsAnImageOfItsSteps) {
  testing::ExportFixture fixture;
  fixture.settings().SetPDFVersion(0);
  ExportPage(fixture, {2 * kInch, 1 * kInch}, [](const PortDriver& port) {
    const Fountain fountain(RUV_FOUNTAINFILL::kLinear,
                            {{CLR_COLORSPEC::MakeRGB(0, 0, 0), 0, 50},
                             {CLR_COLORSPEC::MakeRGB(255, 255, 255), 100, 50}},
                            10);
    EXPECT_EQ(FillSquare(port, fountain.fill, 0, 0, 1.8 / 1.0), PortResult::kDone);
  });
  const std::vector<std::string> contents = testing::PageContents(fixture.output());
  ASSERT_EQ(contents.size(), 1u);
  EXPECT_NE(contents[0].find("/H 1 /W 10 "), std::string::npos) << contents[0];
  EXPECT_TRUE(ObjectsWith(fixture.output(), "/ShadingType").empty());
  // The square spans 1.8 inches: bands of 0.18 inches, 12.96 pixels.
  std::vector<Probe> bands;
  for (int k = 0; k < 10; ++k) {
    const int gray = (255 * k + 4) / 9;
    const int x = static_cast<int>(7.2 + 12.96 * (k + 0.5));
    bands.push_back({"a band", x, 36, {uint8_t(gray), uint8_t(gray), uint8_t(gray)}});
  }
  ExpectRendered(fixture, bands, 2);
}

TEST(FountainExport, GradientMeshShowsItsCornerColours) {
  testing::ExportFixture fixture;
  fixture.settings().SetPDFVersion(1);
  ExportPage(fixture, {3 * kInch, 3 * kInch}, [](const PortDriver& port) {
    const testing::TwoByTwoMesh grid;
    PymCrv::PolycurveT outline;
    outline.Rectangle({In(-1), In(1), In(1), In(-1)});
    EXPECT_EQ(port.DrawMesh(grid.mesh, outline), PortResult::kDone);
  });
  const auto meshes = ObjectsWith(fixture.output(), "\"/ShadingType\": 6");
  ASSERT_EQ(meshes.size(), 1u);
  EXPECT_NE(meshes[0].find("\"/BitsPerCoordinate\": 32"), std::string::npos) << meshes[0];
  // The mesh spans pixels 36 to 180 at 72 dpi; probes 3 pixels inside.
  ExpectRendered(fixture,
                 {
                     {"lower left", 39, 177, {255, 0, 0}},
                     {"lower right", 177, 177, {0, 255, 0}},
                     {"upper right", 177, 39, {0, 0, 255}},
                     {"upper left", 39, 39, {0, 0, 0}},
                     {"middle", 108, 108, {255, 255, 255}},
                     {"outside", 20, 20, testing::kWhite},
                 },
                 24);
}

CLR_COLORSPEC Ink(uint16_t tint) {
  return CLR_COLORSPEC::MakeSPOT(SpotColorNames::Register(u"Ramp Orange"),
                                 CLR_COLORSPEC::MakeCMYK(0, 60, 100, 0), tint);
}

// Ghostscript's separation of one plate, in percent of ink, at pixels
// along the middle row of the page at 72 dpi.
std::vector<int> PlateRow(const testing::ExportFixture& fixture, const std::string& plate,
                          const std::vector<int>& xs) {
  const auto run = testing::RunCommand(
      "gs -q -dNOPAUSE -dBATCH -dSAFER -dPDFSTOPONERROR -sDEVICE=tiffsep -r72 -sOutputFile=" +
      testing::Quote(fixture.dir / "p.tif") + " " + testing::Quote(fixture.output()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::string script =
      "import sys\nfrom PIL import Image\np = Image.open(sys.argv[1]).convert('L')\n"
      "print(' '.join(str(round((255 - p.getpixel((x, p.height // 2))) * 100 / 255))"
      " for x in [";
  for (int x : xs) script += std::to_string(x) + ",";
  script += "]))\n";
  testing::WriteFileBytes(fixture.dir / "plate.py", script);
  const auto read =
      testing::RunCommand("/usr/bin/python3 " + testing::Quote(fixture.dir / "plate.py") + " " +
                          testing::Quote(fixture.dir / ("p(" + plate + ").tif")));
  EXPECT_EQ(read.exitCode, 0) << read.output;
  std::istringstream in(read.output);
  std::vector<int> values;
  for (int v; in >> v;) values.push_back(v);
  return values;
}

// A fountain of tints of one ink is a Separation shading: the ink's own
// plate ramps from 0 to 100 percent and no process plate is touched.
TEST(FountainExport, SpotFountainRampsOnItsInksPlate) {
  testing::ExportFixture fixture;
  fixture.settings().SetPDFVersion(1);
  fixture.settings().SetConvertSpotColorTo(0);
  ExportPage(fixture, {4 * kInch, 1 * kInch}, [](const PortDriver& port) {
    const Fountain fountain(RUV_FOUNTAINFILL::kLinear, {{Ink(0), 0, 50}, {Ink(100), 100, 50}});
    EXPECT_EQ(FillSquare(port, fountain.fill, 0, 0, 4), PortResult::kDone);
  });
  EXPECT_FALSE(ObjectsWith(fixture.output(), "/Separation").empty());
  const std::vector<int> ink = PlateRow(fixture, "Ramp Orange", {2, 72, 144, 216, 286});
  ASSERT_EQ(ink.size(), 5u);
  EXPECT_LE(ink.front(), 3);
  EXPECT_GE(ink.back(), 97);
  for (size_t i = 1; i < ink.size(); ++i) EXPECT_GT(ink[i], ink[i - 1]) << i;
  const std::vector<int> magenta = PlateRow(fixture, "Magenta", {2, 144, 286});
  EXPECT_EQ(magenta, (std::vector<int>{0, 0, 0}));
}

// A fountain from an ink to a process colour and a DeviceN mesh, in an
// AES-256 file: qpdf decrypts it to a clean file, which renders as the
// same page exported without a password does.
TEST(FountainExport, DeviceNFountainAndMeshUnderAes256DecryptToThePlainPage) {
  const auto draw = [](const PortDriver& port) {
    const Fountain fountain(RUV_FOUNTAINFILL::kLinear,
                            {{Ink(100), 0, 50}, {CLR_COLORSPEC::MakeCMYK(100, 0, 0, 0), 100, 50}});
    EXPECT_EQ(FillSquare(port, fountain.fill, -1, 0, 1.6), PortResult::kDone);
    WClrColorSpaceDeviceN plates;
    plates.AddPlate(WClrColorSpaceDeviceN::kCyan);
    plates.AddColorPlate(Ink(100), WClrColorSpaceDeviceN::kSpotPlate);
    testing::TwoByTwoMesh grid;
    for (size_t i = 0; i < grid.colors.size(); ++i) {
      const auto cyan = static_cast<uint16_t>(i * 100 / 11),
                 ink = static_cast<uint16_t>(100 - cyan);
      grid.colors[i] = CLR_COLORSPEC::MakeDeviceN(
          std::make_shared<WClrColorDeviceN>(plates, std::vector<uint16_t>{cyan, ink}, 100));
    }
    grid.mesh.deviceN = &plates;
    // The mesh moved to the right half of the page.
    for (tagPOINT& q : grid.points) q.x += In(1);
    EXPECT_EQ(port.DrawMesh(grid.mesh), PortResult::kDone);
  };
  std::vector<RenderedPage> pages;
  std::filesystem::path plain;
  for (const bool encrypted : {false, true}) {
    testing::ExportFixture fixture;
    fixture.settings().SetPDFVersion(8);
    fixture.settings().SetObjectColors(1);
    fixture.settings().SetConvertSpotColorTo(0);
    if (encrypted) {
      fixture.settings().SetEncryptionType(3);
      fixture.settings().SetOpenPassword(u"shade");
    }
    fixture.AddDocument({{4 * kInch, 2 * kInch}});
    fixture.DrawPagesWith(draw);
    ASSERT_TRUE(fixture.Export());
    std::filesystem::path file = fixture.output();
    if (encrypted) {
      file = fixture.dir / "decrypted.pdf";
      ASSERT_TRUE(testing::DecryptedCopy(fixture.output(), "shade", file));
    }
    ASSERT_TRUE(testing::QpdfCheckClean(file));
    EXPECT_EQ(ShadingSummary(file), "shading 2 function 3 of 2\nshading 6\n");
    EXPECT_EQ(ObjectsWith(file, "/DeviceN").size(), 2u) << "one space for each plate set";
    const RenderedPage page = RenderedPage::MuPDF(file, 36, fixture.dir.path());
    EXPECT_EQ(page.Complaints(), "");
    pages.push_back(page);
  }
  ASSERT_EQ(pages[0].Width(), pages[1].Width());
  for (int y = 4; y < pages[0].Height(); y += 8)
    for (int x = 4; x < pages[0].Width(); x += 8)
      EXPECT_TRUE(Near(pages[0].At(x, y), pages[1].At(x, y), 2))
          << x << "," << y << ": " << testing::Describe(pages[0].At(x, y)) << " and "
          << testing::Describe(pages[1].At(x, y));
}

}  // namespace
}  // namespace pympdf
