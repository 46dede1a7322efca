// Overprint, spot screens and dashes as exported through the public API and
// read back by qpdf, Ghostscript's separations, poppler and mupdf.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "pympdf/PortDriver.h"
#include "pympdf/SpotColorNames.h"
#include "support/ExportFixture.h"
#include "support/HostDrawing.h"
#include "support/PdfInspect.h"
#include "support/RenderedPage.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using testing::Filled;
using testing::kInch;
using testing::RenderedPage;
using testing::Square;

// The graphics-state and halftone objects of a file as qpdf reads them.
std::string ObjectsOfType(const std::filesystem::path& pdf, const std::string& type) {
  // The result joins the JSON of each matching object and is empty when there is none, so a later
  // search in it simply fails. The type is passed with its slash, as in "/ExtGState", and the
  // match relies on the spacing qpdf uses in its JSON.
  std::string found;
  for (const auto& [number, json] : testing::QpdfObjects(pdf))
    if (json.find("\"/Type\": \"" + type + "\"") != std::string::npos) found += json + "\n";
  return found;
}

// The cyan plate's ink at the page centre and near its left edge (inside
// the cyan square, outside the black one), as Ghostscript separates it.
std::pair<int, int> CyanUnderBlackAndBeside(const testing::ExportFixture& fixture) {
  // The checks in this helper are EXPECT and not ASSERT, because ASSERT needs a function that
  // returns void.
  EXPECT_TRUE(testing::SeparatePlates(fixture.output(), 36, fixture.dir / "plates"));
  // On a page 4 inches wide, w // 5 lies 0.8 inch from the left. The cyan square runs from 0.5 to
  // 3.5 inches and the black one from 1.5 to 2.5, so this pixel has cyan only, while the centre
  // has both.
  const auto read = testing::RunCommand(
      "/usr/bin/python3 -c \"import sys; from PIL import Image; p = Image.open(sys.argv[1]); "
      "w, h = p.size; print(p.getpixel((w // 2, h // 2)), p.getpixel((w // 5, h // 2)))\" " +
      testing::Quote(fixture.dir / "plates(Cyan).tif"));
  EXPECT_EQ(read.exitCode, 0) << read.output;
  // No pixel value is negative, so -1 marks a number that was not read.
  int under = -1, beside = -1;
  std::sscanf(read.output.c_str(), "%d %d", &under, &beside);
  return {under, beside};
}

// A cyan square with a smaller black one over its middle.
void DrawBlackOverCyan(const PortDriver& port) {
  const RUV_FILL cyan = RUV_FILL::Uniform(CLR_COLORSPEC::MakeCMYK(100, 0, 0, 0));
  const RUV_FILL black = RUV_FILL::Uniform(CLR_COLORSPEC::MakeCMYK(0, 0, 0, 100));
  // The order matters: overprint decides what a later object does to the ink already beneath it,
  // so the cyan has to be painted first.
  EXPECT_EQ(port.DrawPolycurve(Filled(cyan), Square(-1.5, 1, 1.5, -1)), PortResult::kDone);
  EXPECT_EQ(port.DrawPolycurve(Filled(black), Square(-0.5, 0.5, 0.5, -0.5)), PortResult::kDone);
}

TEST(PaintExport, BlackOverprintsCyanOnlyWhenAsked) {
  std::map<bool, int> cyanUnderBlack;
  // Each round has its own fixture, so neither the setting nor the output of one run reaches the
  // other.
  for (const bool overprint : {true, false}) {
    testing::ExportFixture fixture;
    fixture.AddDocument({{4 * kInch, 3 * kInch}});
    fixture.KeepColoursAsDrawn();
    fixture.settings().SetAlwaysOverprintBlack(overprint);
    fixture.DrawPagesWith(DrawBlackOverCyan);
    ASSERT_TRUE(fixture.Export());
    ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));
    const std::string states = ObjectsOfType(fixture.output(), "/ExtGState");
    // Both entries are needed. /op turns overprint on for fills, and /OPM 1 makes a zero CMYK
    // component leave the plate alone. The black here has 0 cyan, which under /OPM 0 would still
    // erase the cyan below it.
    const bool overprintState = states.find("\"/op\": true") != std::string::npos &&
                                states.find("\"/OPM\": 1") != std::string::npos;
    EXPECT_EQ(overprintState, overprint) << states;
    const auto [under, beside] = CyanUnderBlackAndBeside(fixture);
    cyanUnderBlack[overprint] = under;
    // Overprinting keeps the cyan under the black as it is beside it.
    if (overprint) EXPECT_EQ(under, beside);
    else EXPECT_NE(under, beside);
  }
  // Compares the two runs directly, so a setting that changes the graphics state but not the
  // plates is caught here too.
  EXPECT_NE(cyanUnderBlack[true], cyanUnderBlack[false]);
}

TEST(PaintExport, SpotFillWithItsOwnScreen) {
  testing::ExportFixture fixture;
  fixture.AddDocument({{4 * kInch, 3 * kInch}});
  fixture.DrawPagesWith([](const PortDriver& port) {
    RUV_FILL spot = RUV_FILL::Uniform(CLR_COLORSPEC::MakeSPOT(
        SpotColorNames::Register(u"Screened Orange"), CLR_COLORSPEC::MakeCMYK(0, 50, 100, 0), 80));
    // The angle is given in millionths of a degree: 45000000 has to arrive in the file as 45.0.
    // The 60 arrives unchanged as the frequency.
    spot.screen = {1, 0, 45000000, 60, 0};
    EXPECT_EQ(port.DrawPolycurve(Filled(spot), Square(-1, 1, 1, -1)), PortResult::kDone);
  });
  ASSERT_TRUE(fixture.Export());
  ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));
  const std::string halftones = ObjectsOfType(fixture.output(), "/Halftone");
  // Type 1 is the halftone described by a frequency, an angle and a spot function. The searches
  // match the start of a number, so 60 and 60.0 both pass.
  EXPECT_NE(halftones.find("\"/HalftoneType\": 1"), std::string::npos) << halftones;
  EXPECT_NE(halftones.find("\"/Frequency\": 60"), std::string::npos) << halftones;
  EXPECT_NE(halftones.find("\"/Angle\": 45.0"), std::string::npos) << halftones;
  // The spot function is looked for as an object whose whole value is the name. Such an object has
  // no /Type, so ObjectsOfType cannot find it and all objects are searched.
  bool simpleDot = false;
  for (const auto& [number, json] : testing::QpdfObjects(fixture.output()))
    simpleDot |= json.find("\"value\": \"/SimpleDot\"") != std::string::npos;
  EXPECT_TRUE(simpleDot);
  // The nullpage device interprets the page without producing an image. With -q and stderr merged
  // into the output, any text at all is a warning or an error, hence the check for empty output
  // below.
  const auto run =
      testing::RunCommand("gs -q -dNOPAUSE -dBATCH -sDEVICE=nullpage -dPDFSTOPONERROR " +
                          testing::Quote(fixture.output()) + " 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "");
}

TEST(PaintExport, DashedOutlineShowsGaps) {
  testing::ExportFixture fixture;
  fixture.AddDocument({{4 * kInch, 3 * kInch}});
  fixture.settings().SetObjectColors(3);
  fixture.DrawPagesWith([](const PortDriver& port) {
    RUV_OUTLINE pen;
    pen.width = kInch * 2 / 72;
    pen.color = CLR_COLORSPEC::MakeRGB(0, 0, 0);
    pen.flags |= RUV_OUTLINE::kDashed;
    pen.dashUnit = 0;
    pen.dashCount = 2;
    // The dash lengths count in pen widths: 6 times the 2 pt pen gives 12 pt.
    pen.dashes[0] = 6;  // 12 pt on, 12 pt off
    pen.dashes[1] = 6;
    DISPATTRIB attributes;
    attributes.outline = &pen;
    EXPECT_EQ(port.DrawPolycurve(attributes, Square(-1.5, 1, 1.5, -1)), PortResult::kDone);
  });
  ASSERT_TRUE(fixture.Export());
  for (const auto& [reader, page] :
       {std::pair{"pdftoppm", RenderedPage::Poppler(fixture.output(), 72, fixture.dir.path())},
        std::pair{"mutool", RenderedPage::MuPDF(fixture.output(), 72, fixture.dir.path())}}) {
    EXPECT_EQ(page.Complaints(), "") << reader;
    // 3 inches at 72 dpi are 216 rows. The pixel positions below hold only at this scale, so the
    // test stops if it differs.
    ASSERT_EQ(page.Height(), 216) << reader;
    // The top edge, one inch above the centre, from x 0.5 to 3.5 inches.
    int ink = 0, gaps = 0;
    // The edge covers pixels 36 to 252, and the scan stays 12 pixels away from both corners, where
    // the vertical sides would add ink. Its 192 pixels hold eight periods of 24, so about 96 are
    // dark and 96 light. A solid line would leave gaps at 0, a missing one would leave ink at 0.
    for (int x = 48; x < 240; ++x) {
      const bool dark = testing::Near(page.At(x, 36), testing::Rgb{0, 0, 0}, 80);
      ink += dark;
      gaps += !dark;
    }
    EXPECT_GT(ink, 40) << reader;
    EXPECT_GT(gaps, 40) << reader;
  }
}

}  // namespace
}  // namespace pympdf
