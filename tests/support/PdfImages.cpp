/*
 * Runs pdfimages on a written file and turns its listing or its first extracted image into values
 * a test can compare. A failed command is reported through EXPECT_EQ, which marks the test but
 * lets the function go on to return a value.
 */
#include "support/PdfImages.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/TestFiles.h"

namespace pympdf::testing {

std::vector<ListedImage> ListImages(const std::filesystem::path& pdf) {
  const auto run = RunCommand("pdfimages -list " + Quote(pdf));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::vector<ListedImage> images;
  std::istringstream lines(run.output);
  std::string line;
  std::getline(lines, line);  // the header
  std::getline(lines, line);  // its rule
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    ListedImage image;
    int page = 0, number = 0;
    // A line is kept only if all nine leading columns parse; the columns after enc are left
    // unread.
    if (fields >> page >> number >> image.type >> image.width >> image.height >> image.color >>
        image.components >> image.bpc >> image.enc)
      images.push_back(image);
  }
  return images;
}

RenderedPage ExtractedImage(const std::filesystem::path& pdf, const std::filesystem::path& folder) {
  const auto prefix = folder / "extracted";
  const auto run = RunCommand("pdfimages " + Quote(pdf) + " " + Quote(prefix));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Extracted files are numbered from 000, so this is the first image, and it must have come out
  // as a PPM.
  return RenderedPage::FromPpm(ReadFileBytes(prefix.string() + "-000.ppm"));
}

}  // namespace pympdf::testing
