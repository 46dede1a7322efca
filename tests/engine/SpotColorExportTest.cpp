// Spot inks through the public API, judged by real readers: Ghostscript's
// separations show each ink on its own plate, mupdf and poppler render
// the alternates, qpdf checks and decrypts the files.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pympdf/DeviceNColor.h"
#include "pympdf/PortDriver.h"
#include "pympdf/SpotColorNames.h"
#include "support/ExportFixture.h"
#include "support/PdfInspect.h"
#include "support/RenderedPage.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::Quote;
using testing::RunCommand;

// Host coordinates count 254000 to the inch, so the 4 inch page is 1016000 units wide. The readers
// render at 72 dpi, where the same page is 288 pixels wide.
constexpr int32_t kInch = 254000;
// The page width, the number of samples parsed per plate and the row length used to index the raw
// CMYK render all follow from this count.
constexpr int kSquares = 4;

// The density is the tint in percent: 40 here reads back as 40 on the ink's plate. The CMYK colour
// is only the alternate, for output that has no plate of the ink. Repeated calls register the same
// name, and the tests expect a single plate for it.
CLR_COLORSPEC SpotRed(uint16_t density) {
  return CLR_COLORSPEC::MakeSPOT(SpotColorNames::Register(u"Spot Red"),
                                 CLR_COLORSPEC::MakeCMYK(0, 100, 100, 0), density);
}

// The amounts pair with the plates by position, so cyan must come first in both lists.
// SpotRed(100) only says which ink the second plate is; its density does not set the amount.
// CyanAndSpotRed(50, 0) leaves the spot plate at 0.
CLR_COLORSPEC CyanAndSpotRed(uint16_t cyan, uint16_t spot) {
  WClrColorSpaceDeviceN plates;
  plates.AddPlate(WClrColorSpaceDeviceN::kCyan);
  plates.AddColorPlate(SpotRed(100), WClrColorSpaceDeviceN::kSpotPlate);
  return CLR_COLORSPEC::MakeDeviceN(
      std::make_shared<WClrColorDeviceN>(plates, std::vector<uint16_t>{cyan, spot}, 100));
}

// Inch squares side by side on a 4 by 1 inch page, one fill each (none
// for an absent one), and a stroke round the page when given.
void DrawSquares(const PortDriver& port, const std::vector<CLR_COLORSPEC>& fills,
                 const CLR_COLORSPEC* stroke = nullptr) {
  for (size_t i = 0; i < fills.size(); ++i) {
    const RUV_FILL fill = RUV_FILL::Uniform(fills[i]);
    DISPATTRIB attributes;
    attributes.fill = &fill;
    PymCrv::PolycurveT square;
    // The origin is the page's centre with y upwards. Square 0 runs from -2 to -1 inch and square
    // 3 from 1 to 2, so their centres fall at pixels 36, 108, 180 and 252.
    const int32_t left = -2 * kInch + static_cast<int32_t>(i) * kInch;
    EXPECT_EQ(port.DrawPolycurve(attributes,
                                 square.Rectangle({left, kInch / 2, left + kInch, -kInch / 2})),
              PortResult::kDone);
  }
  if (stroke != nullptr) {
    // The stroke is centred on the page's edge, so half of its 1/8 inch falls outside the page.
    // The inner 1/16 inch is 4.5 pixels at 72 dpi, enough to cover the edge sample 2 pixels from
    // the right without reaching any square's centre.
    RUV_OUTLINE outline;
    outline.width = kInch / 8;
    outline.color = *stroke;
    DISPATTRIB attributes;
    attributes.outline = &outline;
    PymCrv::PolycurveT frame;
    EXPECT_EQ(port.DrawPolycurve(attributes,
                                 frame.Rectangle({-2 * kInch, kInch / 2, 2 * kInch, -kInch / 2})),
              PortResult::kDone);
  }
}

void Export(ExportFixture& fixture, const std::vector<CLR_COLORSPEC>& fills,
            const CLR_COLORSPEC* stroke = nullptr) {
  fixture.AddDocument({{kSquares * kInch, kInch}});
  // The fills are copied into the callback but the stroke stays a pointer, so the colour it points
  // to must live until fixture.Export() has drawn the page.
  fixture.calls.drawPage = [fills, stroke](void* port, int32_t) {
    DrawSquares(PortDriver(port), fills, stroke);
  };
  ASSERT_TRUE(fixture.Export());
  ASSERT_TRUE(testing::QpdfCheckClean(fixture.output()));
}

// Ghostscript's separations at 72 dpi: each plate's ink in percent at the
// centre of every square and on the page's right edge, by plate name.
constexpr const char* kPlates = R"(
import glob, os, re, subprocess, sys
from PIL import Image
pdf, out = sys.argv[1], sys.argv[2]
r = subprocess.run(['gs', '-q', '-dNOPAUSE', '-dBATCH', '-dSAFER', '-dPDFSTOPONERROR', '-r72',
                    '-sDEVICE=tiffsep', '-o', os.path.join(out, 'p.tif'), pdf],
                   capture_output=True, text=True)
if r.returncode != 0 or r.stdout or r.stderr:
    print('gs', r.returncode, r.stdout, r.stderr)
for path in sorted(glob.glob(os.path.join(out, 'p(*).tif'))):
    name = re.search(r'p\((.*)\)\.tif$', path).group(1)
    image = Image.open(path).convert('L')
    points = [(36 + 72 * i, 36) for i in range(image.width // 72)] + [(image.width - 2, 36)]
    print(name, ' '.join(str(round((255 - image.getpixel(p)) * 100 / 255)) for p in points))
)";

// Plate name to its ink at each square's centre, then at the edge.
std::map<std::string, std::vector<int>> Plates(const ExportFixture& fixture) {
  const std::filesystem::path script = fixture.dir / "plates.py";
  testing::WriteFileBytes(script, kPlates);
  const auto result = RunCommand("/usr/bin/python3 " + Quote(script) + " " +
                                 Quote(fixture.output()) + " " + Quote(fixture.dir.path()));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  std::map<std::string, std::vector<int>> plates;
  std::istringstream in(result.output);
  for (std::string line; std::getline(in, line);) {
    // The script prints a line starting with "gs" when Ghostscript fails or writes any message at
    // all, so a mere warning fails the test too.
    EXPECT_FALSE(line.starts_with("gs ")) << line;
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    if (words.size() < 2) continue;
    // An ink's name may hold spaces, so the line is split from its end: the last five words are
    // the samples and whatever precedes them is the name. "Spot Red 40 100 0 0 0" has seven words,
    // which leaves words 0 and 1 for the name.
    const size_t values = kSquares + 1;
    std::string name;
    for (size_t i = 0; i + values < words.size(); ++i) name += (name.empty() ? "" : " ") + words[i];
    for (size_t i = words.size() - values; i < words.size(); ++i)
      plates[name].push_back(std::stoi(words[i]));
  }
  return plates;
}

TEST(SpotColorExport, SpotInkHasAPlateOfItsOwn) {
  ExportFixture fixture;
  fixture.settings().SetObjectColors(3);
  fixture.settings().SetConvertSpotColorTo(0);
  Export(fixture, {SpotRed(40), SpotRed(100)});
  auto plates = Plates(fixture);
  ASSERT_TRUE(plates.count("Spot Red")) << "no plate of the ink";
  // Squares 2 and 3 have no fill and there is no stroke, hence the three trailing zeros.
  EXPECT_EQ(plates["Spot Red"], (std::vector<int>{40, 100, 0, 0, 0}));
  for (const char* process : {"Cyan", "Magenta", "Yellow", "Black"})
    EXPECT_EQ(plates[process], (std::vector<int>{0, 0, 0, 0, 0})) << process;

  // The alternate, CMYK 0 100 100 0, at the tint.
  const auto drawn = RunCommand("mutool draw -q -r 72 -c cmyk -F pam -o " +
                                Quote(fixture.dir / "cmyk.pam") + " " + Quote(fixture.output()));
  ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
  const std::string pam = testing::ReadFileBytes(fixture.dir / "cmyk.pam");
  // A PAM file is a text header ended by this line, then the raw samples, four bytes a pixel here.
  // The 7 added below skips the marker itself.
  const size_t data = pam.find("ENDHDR\n");
  ASSERT_NE(data, std::string::npos);
  auto pixel = [&](int x, int y) {
    // Pixel (108, 36) lies (36 * 288 + 108) * 4 = 41904 bytes into the samples.
    const size_t at = data + 7 + (static_cast<size_t>(y) * kSquares * 72 + x) * 4;
    std::vector<int> cmyk;
    // Without the cast a platform with signed char would read full ink as -1 instead of 255.
    for (int i = 0; i < 4; ++i) cmyk.push_back(static_cast<uint8_t>(pam[at + i]));
    return cmyk;
  };
  const std::vector<int> forty = pixel(36, 36), full = pixel(108, 36);
  EXPECT_NEAR(forty[1], 0.4 * 255, 3);
  EXPECT_NEAR(forty[2], 0.4 * 255, 3);
  EXPECT_NEAR(full[1], 255, 3);
  // The values cannot be negative, so a zero sum means cyan and black are zero in both squares.
  EXPECT_EQ(forty[0] + forty[3] + full[0] + full[3], 0);
}

TEST(SpotColorExport, ConvertedSpotIsAProcessColour) {
  ExportFixture fixture;
  fixture.settings().SetObjectColors(3);
  fixture.settings().SetConvertSpotColorTo(2);
  fixture.settings().SetEmbedColorProfile(false);
  Export(fixture, {SpotRed(40)});
  const std::string content = testing::PageContents(fixture.output()).at(0);
  // The k operator sets a fill colour in DeviceCMYK, so the ink has become plain process colour.
  EXPECT_NE(content.find(" k\r\n"), std::string::npos) << content;
  EXPECT_EQ(fixture.OutputBytes().find("/Separation"), std::string::npos);
}

TEST(SpotColorExport, DeviceNInksReachTheirPlates) {
  ExportFixture fixture;
  fixture.settings().SetObjectColors(3);
  Export(fixture, {CyanAndSpotRed(50, 0), CyanAndSpotRed(0, 100), CyanAndSpotRed(100, 100)});
  auto plates = Plates(fixture);
  EXPECT_EQ(plates["Cyan"], (std::vector<int>{50, 0, 100, 0, 0}));
  EXPECT_EQ(plates["Spot Red"], (std::vector<int>{0, 100, 100, 0, 0}));
  // The spot's alternate is full magenta and yellow. An empty magenta plate shows that the ink
  // went to its own plate and not through the alternate.
  EXPECT_EQ(plates["Magenta"], (std::vector<int>{0, 0, 0, 0, 0}));
}

// Under RGB the process plates convert like the inks: full cyan is cyan,
// and no ink at all is paper white.
TEST(SpotColorExport, RGBAlternatesRenderTheInks) {
  ExportFixture fixture;
  fixture.settings().SetObjectColors(0);
  Export(fixture, {CyanAndSpotRed(100, 0), SpotRed(0), CyanAndSpotRed(0, 0), SpotRed(100)});
  EXPECT_NE(fixture.OutputBytes().find("/DeviceRGB"), std::string::npos);
  const auto page = testing::RenderedPage::Poppler(fixture.output(), 72, fixture.dir.path());
  ASSERT_EQ(page.Width(), kSquares * 72);
  EXPECT_EQ(page.Complaints(), "");
  const testing::Rgb cyan = page.At(36, 36);
  // The bounds are loose because only the hue matters here, not the exact RGB a conversion of full
  // cyan gives.
  EXPECT_LT(cyan.r, 100) << testing::Describe(cyan);
  EXPECT_GT(cyan.g, 100) << testing::Describe(cyan);
  EXPECT_GT(cyan.b, 180) << testing::Describe(cyan);
  for (int square : {1, 2})
    EXPECT_TRUE(testing::Near(page.At(36 + 72 * square, 36), {255, 255, 255}, 3))
        << square << ": " << testing::Describe(page.At(36 + 72 * square, 36));
  const testing::Rgb red = page.At(36 + 72 * 3, 36);
  EXPECT_GT(red.r, 180) << testing::Describe(red);
  EXPECT_LT(red.g, 100) << testing::Describe(red);
}

TEST(SpotColorExport, RegistrationMarksEveryPlate) {
  ExportFixture fixture;
  fixture.settings().SetObjectColors(3);
  const CLR_COLORSPEC registration = CLR_COLORSPEC::MakeREGCOLOR();
  Export(fixture, {SpotRed(100)}, &registration);
  auto plates = Plates(fixture);
  // The four process plates and Spot Red, which the filled square brings into the file. The last
  // sample of each is the page's edge, where only the registration stroke lies.
  ASSERT_EQ(plates.size(), 5u);
  for (const auto& [name, ink] : plates) EXPECT_EQ(ink.back(), 100) << name;
}

// Encrypted with AES-256, the functions' programs and the spaces decrypt
// to the plain file's, which renders the same.
TEST(SpotColorExport, EncryptedFileDecryptsAndRendersAlike) {
  const std::vector<CLR_COLORSPEC> fills = {SpotRed(40), CyanAndSpotRed(50, 100)};
  ExportFixture plain;
  plain.settings().SetObjectColors(0);
  Export(plain, fills);
  ExportFixture encrypted;
  encrypted.settings().SetObjectColors(0);
  encrypted.settings().SetEncryptionType(3);
  encrypted.settings().SetPermissionsPassword(u"owner");
  Export(encrypted, fills);
  // Without this check a file that was never encrypted would pass everything below.
  ASSERT_NE(encrypted.OutputBytes().find("/Encrypt"), std::string::npos);
  const std::filesystem::path decrypted = encrypted.dir / "decrypted.pdf";
  // Only a permissions password was set, so qpdf can open the file without being given one.
  ASSERT_EQ(
      RunCommand("qpdf --decrypt " + Quote(encrypted.output()) + " " + Quote(decrypted)).exitCode,
      0);
  EXPECT_TRUE(testing::QpdfCheckClean(decrypted));
  const auto expected = testing::RenderedPage::Poppler(plain.output(), 72, plain.dir.path());
  const auto got = testing::RenderedPage::Poppler(decrypted, 72, encrypted.dir.path());
  ASSERT_EQ(got.Width(), expected.Width());
  EXPECT_EQ(got.Complaints(), "");
  for (int square = 0; square < 2; ++square)
    EXPECT_EQ(got.At(36 + 72 * square, 36), expected.At(36 + 72 * square, 36)) << square;
}

}  // namespace
}  // namespace pympdf
