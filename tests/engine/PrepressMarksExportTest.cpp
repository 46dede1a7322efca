// Printer's marks in whole exports, as poppler, qpdf and Ghostscript read
// them: the media box's room for the marks beyond the bleed, the texts of
// the labels and of the file information, and the crop marks on every
// process plate, in the registration colour or in CMYK.

#include <gtest/gtest.h>

#include <string>

#include "support/ExportFixture.h"
#include "support/PdfInspect.h"
#include "support/RenderedPage.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::kLetter;

constexpr int32_t kBleed = 254000;  // 72 points

void AskForEveryMark(ExportFixture& fixture, int32_t convertSpots) {
  IPDFSettings& settings = fixture.settings();
  settings.SetPDFVersion(1);
  settings.SetIncludeBleed(true);
  settings.SetBleed(kBleed);
  settings.SetCropMarks(true);
  settings.SetRegistrationMarks(true);
  settings.SetDensitometerScales(true);
  settings.SetFileInformation(true);
  settings.SetConvertSpotColorTo(convertSpots);
}

// The ink of each process plate along the bottom left crop mark, which
// lies 12 to 36 points left of the bleed, level with the trim's bottom
// edge: the darkest pixel of the plate there, from 0 (full ink) to 255.
std::string CropMarkInk(const ExportFixture& fixture) {
  EXPECT_TRUE(testing::SeparatePlates(fixture.output(), 144, fixture.dir / "plates"));
  // At 144 dpi the media box's corner lies 108 points, 216 pixels, out.
  const auto read = testing::RunCommand(
      "/usr/bin/python3 -c \"import sys; from PIL import Image\n"
      "for ink in ('Cyan', 'Magenta', 'Yellow', 'Black'):\n"
      "  p = Image.open(sys.argv[1] + '(' + ink + ').tif').convert('L')\n"
      "  w, h = p.size\n"
      "  y = h - 216\n"
      "  print(ink, min(p.getpixel((x, y + dy)) for x in range(10, 40) for dy in (-1, 0, 1)))\" " +
      testing::Quote((fixture.dir / "plates").string()));
  EXPECT_EQ(read.exitCode, 0) << read.output;
  return read.output;
}

TEST(PrepressMarksExport, EveryMarkAroundABleedingLetterPage) {
  for (const int32_t convertSpots : {0, 1}) {
    SCOPED_TRACE(convertSpots == 0 ? "registration colour" : "spot colours converted");
    ExportFixture fixture;
    fixture.AddDocument({kLetter});
    AskForEveryMark(fixture, convertSpots);
    ASSERT_TRUE(fixture.Export());
    EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));

    // 72 points of bleed and 36 for the marks.
    const std::string boxes = testing::Squeezed(fixture.PdfInfo("-box"));
    EXPECT_NE(boxes.find("MediaBox: -108.00 -108.00 720.00 900.00"), std::string::npos) << boxes;
    EXPECT_NE(boxes.find("BleedBox: -72.00 -72.00 684.00 864.00"), std::string::npos) << boxes;
    EXPECT_NE(boxes.find("TrimBox: 0.00 0.00 612.00 792.00"), std::string::npos) << boxes;

    // The labels of every patch but the middle one, and the file's name.
    const std::string text =
        testing::RunCommand("pdftotext -raw " + testing::Quote(fixture.output()) + " -").output;
    const std::string stem = fixture.output().stem().string();
    EXPECT_NE(text.find(stem), std::string::npos) << stem << "\n" << text;
    for (const char* label : {"\n0\n", "\n5\n", "\n25\n", "\n75\n", "\n95\n", "\n100\n"})
      EXPECT_NE(("\n" + text).find(label), std::string::npos) << label << "\n" << text;
    EXPECT_EQ(("\n" + text).find("\n50\n"), std::string::npos) << text;

    // "All" only while spot colours stay inks; either way every plate has
    // the crop marks in full.
    const std::string objects = testing::RunCommand("qpdf --qdf --object-streams=disable " +
                                                    testing::Quote(fixture.output()) + " -")
                                    .output;
    EXPECT_EQ(objects.find("/All\n") != std::string::npos, convertSpots == 0);
    EXPECT_EQ(CropMarkInk(fixture), "Cyan 0\nMagenta 0\nYellow 0\nBlack 0\n");
  }
}

}  // namespace
}  // namespace pympdf
