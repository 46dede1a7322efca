// Placed EPS graphics and OPI proxies exported through the public API:
// the PostScript form as qpdf decodes it, the DCS composite drawn from its
// screen image, the page's one note, and the OPI reference of a proxy as
// qpdf reads it from a plain and an encrypted file.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "pympdf/HostTempFiles.h"
#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/HostDrawing.h"
#include "support/HostRasters.h"
#include "support/HostTempFile.h"
#include "support/PdfInspect.h"
#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::HostTempFile;
using testing::kInch;

// Two inches wide and one high about the origin, top above bottom. That is 144 × 72 points, the
// same size as the box Eps() declares (154 - 10 by 92 - 20), so the two fit without scaling.
const tagRECT kPlacement{-kInch, kInch / 2, kInch, -kInch / 2};

// A 20 × 10 screen image.
UDIIMG Preview() {
  UDIIMG image;
  image.raster = testing::MakeRaster(RasterType::kRGB, 20, 10,
                                     [](int32_t x, int32_t) { return testing::Rgb{uint8_t(x * 10), 90, 200}; });
  return image;
}

// The extra comment lands inside the header, before %%EndComments, and must bring its own line end
// or it would run into that line.
std::string Eps(const std::string& extraComment = "") {
  std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 10 20 154 92\r\n" + extraComment +
                    "%%EndComments\r\nnewpath 10 20 moveto 154 92 lineto stroke\r\n% ";
  // Each byte from 128 to 255 once, behind a "% " so that PostScript skips them. A pass-through
  // that re-encodes or drops high bytes would show in the byte comparison.
  for (int i = 128; i < 256; ++i) eps.push_back(static_cast<char>(i));
  return eps + "\r\nshowpage\r\n%%EOF\r\n";
}

// Objects of the output whose qpdf JSON holds the text.
std::vector<uint32_t> ObjectsWith(const std::filesystem::path& pdf, const std::string& text,
                                  const std::string& password = "") {
  std::vector<uint32_t> found;
  // The text is matched against qpdf's own spacing, a space after the colon. An object counts once
  // however often it holds the text.
  for (const auto& [number, json] : testing::QpdfObjects(pdf, password))
    if (json.find(text) != std::string::npos) found.push_back(number);
  return found;
}

size_t ListedImages(const std::filesystem::path& pdf) {
  // Poppler reads a PostScript form as content and complains of its
  // operators on standard error; the list is on standard output.
  const auto run =
      testing::RunCommand("(pdfimages -list " + testing::Quote(pdf) + " 2>/dev/null)");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  size_t lines = 0;
  std::istringstream in(run.output);
  for (std::string line; std::getline(in, line);) ++lines;
  // Without the guard, output shorter than the two heading lines would wrap the unsigned
  // difference round to a huge count.
  return lines >= 2 ? lines - 2 : 0;  // header and rule
}

TEST(EpsOpiExport, EpsPassesThroughAsAPostScriptFormWithOneNote) {
  ExportFixture fixture;
  fixture.AddDocument({testing::kLetter});
  fixture.settings().SetOutputEPSAs(0);
  const std::string eps = Eps();
  HostTempFile file(eps);
  std::vector<int32_t> answers;
  fixture.DrawPagesWith([&](const PortDriver& port) {
    UDIIMG image = Preview();
    image.epsTemporaryFile = file.number();
    image.epsPath = u"C:\\art\\line.eps";
    answers.push_back(port.DrawImage(nullptr, image, 4, &kPlacement));
    // The same placement again: each call yields a form of its own, but the page still gets a
    // single note.
    answers.push_back(port.DrawImage(nullptr, image, 4, &kPlacement));
  });
  ASSERT_TRUE(fixture.Export());
  EXPECT_EQ(answers, (std::vector<int32_t>{0, 0}));
  EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
  EXPECT_EQ(ListedImages(fixture.output()), 0u) << "no screen image";

  const auto forms = ObjectsWith(fixture.output(), R"("/Subtype2": "/PS")");
  ASSERT_EQ(forms.size(), 2u);
  const std::string data = testing::DecodedStreamData(fixture.output(), forms[0]);
  // A match at position 0 means the data starts with this. The wrapper's header lacks the EPSF
  // mark of the host's program, so the two can't be confused.
  EXPECT_EQ(data.rfind("%!PS-Adobe-3.0\r\n", 0), 0u) << data.substr(0, 40);
  // The translation moves the lower left corner of the bounding box, 10 20, to the form's origin.
  const std::string begin = "-10 -20 translate\r\n%%BeginDocument: C:\\art\\line.eps\r\n";
  const size_t at = data.find(begin);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(data.substr(at + begin.size(), eps.size()), eps) << "the program unchanged";
  EXPECT_TRUE(data.ends_with("%%EOF\r\n"));
  EXPECT_EQ(ObjectsWith(fixture.output(), R"("/Subtype": "/Text")").size(), 1u)
      << "one note for the page";
  // Appending no bytes changes nothing in the file; it asks whether the number is still accepted
  // after the export.
  EXPECT_TRUE(file.number() != 0 && TMPAppendTmpFile(file.number(), "", 0))
      << "the host's file stays the host's";
}

TEST(EpsOpiExport, DcsUnreadableOrRasterModeDrawTheScreenImage) {
  // The plate comment in the header is what makes this a DCS file; the rest equals the plain EPS
  // of the third case, which differs in its setting instead.
  const std::string dcs = Eps("%%CyanPlate: line.c\r\n");
  const struct {
    const char* name;
    std::string eps;
    int32_t outputEpsAs;
  } cases[] = {{"a DCS composite", dcs, 0},
               {"EPS data without a byte", "", 0},
               {"EPS as raster", Eps(), 1}};
  for (const auto& c : cases) {
    ExportFixture fixture;
    fixture.AddDocument({testing::kLetter});
    fixture.settings().SetOutputEPSAs(c.outputEpsAs);
    HostTempFile file(c.eps);
    fixture.DrawPagesWith([&](const PortDriver& port) {
      UDIIMG image = Preview();
      image.epsTemporaryFile = file.number();
      image.epsPath = u"line.eps";
      EXPECT_EQ(port.DrawImage(nullptr, image, 4, &kPlacement), PortResult::kDone) << c.name;
    });
    ASSERT_TRUE(fixture.Export()) << c.name;
    EXPECT_TRUE(testing::QpdfCheckClean(fixture.output())) << c.name;
    EXPECT_EQ(ListedImages(fixture.output()), 1u) << c.name;
    // The bare key is searched, so a form with any second subtype would fail here, not just a
    // PostScript one.
    EXPECT_TRUE(ObjectsWith(fixture.output(), "/Subtype2").empty()) << c.name;
    EXPECT_TRUE(ObjectsWith(fixture.output(), R"("/Subtype": "/Text")").empty()) << c.name;
  }
}

TEST(EpsOpiExport, BrokenBoundingBoxFailsThePlacement) {
  ExportFixture fixture;
  fixture.AddDocument({testing::kLetter});
  HostTempFile file("%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 1 2 3\r\nshowpage\r\n");
  // Stays -1 if the page is never drawn, so the check for kFailed can't pass by accident.
  int32_t answer = -1;
  fixture.DrawPagesWith([&](const PortDriver& port) {
    UDIIMG image = Preview();
    image.epsTemporaryFile = file.number();
    answer = port.DrawImage(nullptr, image, 4, &kPlacement);
  });
  // A refused placement doesn't fail the export: the document is still written, without a form or
  // a note for the graphic.
  ASSERT_TRUE(fixture.Export());
  EXPECT_EQ(answer, PortResult::kFailed);
  EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
  EXPECT_TRUE(ObjectsWith(fixture.output(), "/Subtype2").empty());
  EXPECT_TRUE(ObjectsWith(fixture.output(), R"("/Subtype": "/Text")").empty());
}

// A gray TIFF of one pixel with two ASCII tags set by libtiff's tiffset.
std::filesystem::path TiffsetProxy(const testing::ScratchDir& dir) {
  // Little-endian header with the directory at offset 10, then the pixel 0x80 at offset 8 and a
  // pad byte that keeps the directory on an even offset. The length is given because the zero
  // bytes would otherwise end the string early.
  std::string tiff("II\x2A\x00\x0A\x00\x00\x00\x80\x00", 10);
  // Tag and field type, 3 for a 16-bit and 4 for a 32-bit value, in the ascending tag order TIFF
  // asks for. The values below run in parallel; 273, the strip offset, is 8, where the pixel lies.
  const uint16_t entries[][2] = {{256, 3}, {257, 3}, {258, 3}, {259, 3}, {262, 3},
                                 {273, 4}, {277, 3}, {278, 3}, {279, 4}};
  const uint32_t values[] = {1, 1, 8, 1, 1, 8, 1, 1, 1};
  tiff += std::string("\x09\x00", 2);
  for (size_t i = 0; i < 9; ++i) {
    for (uint16_t v : {entries[i][0], entries[i][1]}) tiff += {char(v & 0xFF), char(v >> 8)};
    tiff += std::string("\x01\x00\x00\x00", 4);
    // Low byte first, so a 16-bit value fills the first two bytes of the field and zeros pad the
    // rest.
    for (int b = 0; b < 4; ++b) tiff.push_back(char(values[i] >> (8 * b)));
  }
  // No further directory follows.
  tiff += std::string(4, '\0');
  const auto path = dir / "proxy.tif";
  testing::WriteFileBytes(path, tiff);
  for (const char* set : {"-s 270 'Harbour at dawn'", "-s 315 'Ann Artist'"}) {
    const auto r = testing::RunCommand(std::string("tiffset ") + set + " " + testing::Quote(path));
    EXPECT_EQ(r.exitCode, 0) << r.output;
  }
  return path;
}

TEST(EpsOpiExport, OpiProxyCarriesItsReferenceAlsoEncrypted) {
  for (const bool encrypted : {false, true}) {
    ExportFixture fixture;
    fixture.AddDocument({testing::kLetter});
    fixture.settings().SetMaintainOPI(true);
    if (encrypted) {
      fixture.settings().SetEncryptionType(2);
      // Only the owner's password is set, so qpdf can open the file with an empty one, as the
      // readings below do.
      fixture.settings().SetPermissionsPassword(u"owner");
    }
    const auto tiff = TiffsetProxy(fixture.dir);
    // Framed from a tenth of the width in: the crop starts at pixel 2.
    const tagRECT frame{kPlacement.left + kInch / 5, kPlacement.top, kPlacement.right,
                        kPlacement.bottom};
    fixture.DrawPagesWith([&](const PortDriver& port) {
      UDIIMG image = Preview();
      image.opi = true;
      image.opiPath = testing::WidePath(tiff);
      // The frame's left edge is 50800 units in from the placement's: -203200 units, or 57.6
      // points left of the page's centre, giving 306 - 57.6 = 248.4 in the position below.
      EXPECT_EQ(port.DrawImage(nullptr, image, 4, &kPlacement, nullptr, &frame),
                PortResult::kDone);
    });
    ASSERT_TRUE(fixture.Export());
    EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
    std::vector<std::filesystem::path> readings = {fixture.output()};
    if (encrypted) {
      // Appended before the copy is made, since readings.back() names the file to write. The
      // encrypted output is thus read both directly and through its decrypted copy, and both must
      // give the same reference.
      readings.push_back(fixture.dir / "plain.pdf");
      ASSERT_TRUE(testing::DecryptedCopy(fixture.output(), "", readings.back()));
    }
    for (const auto& pdf : readings) {
      const auto opi = ObjectsWith(pdf, R"("/Type": "/OPI")");
      ASSERT_EQ(opi.size(), 1u) << pdf;
      std::string json = testing::QpdfObjects(pdf).at(opi[0]);
      // Blanks go from inside strings too, which is why the expected tags read "AnnArtist" and
      // "Harbouratdawn".
      std::erase_if(json, [](char ch) { return ch == ' ' || ch == '\n'; });
      // 20 pixels over the 508001 units the placement covers: the frame's
      // 50800 are 1.99996 pixels, truncated in the whole-number crop.
      EXPECT_NE(json.find(R"("/CropFixed":[2.00,0.00,20.00,10.00],"/CropRect":[1,0,19,9])"),
                std::string::npos)
          << json;
      // The crop's corners where the frame lies on the page (the page's
      // centre at 306, 396).
      EXPECT_NE(json.find(R"("/Position":[248.4000,360.0000,248.4000,432.0000,378.0000,432.0000,)"
                          R"(378.0000,360.0000])"),
                std::string::npos)
          << json;
      // Number and text alternate, with 315 ahead of 270 although tiffset wrote 270 first. The
      // "u:" is qpdf's mark for a text string.
      EXPECT_NE(json.find(R"("/Tags":[315,"u:AnnArtist",270,"u:Harbouratdawn"])"),
                std::string::npos)
          << json;
      EXPECT_NE(json.find("\"/F\":\"u:" + tiff.string() + "\""), std::string::npos) << json;
      // The colon makes this match the key, not the "/Type" value found above, so it counts the
      // objects that refer to the proxy's dictionary.
      EXPECT_EQ(ObjectsWith(pdf, R"("/OPI":)").size(), 1u) << "the image names it";
    }
  }
}

}  // namespace
}  // namespace pympdf
