// The printer's marks as a page's content ends with them: where crop
// marks, registration targets and densitometer scales stand around the
// trim and the bleed, in which colours, and what the labels and the file
// information show.

#include "graphics/WPDFPrepressMarks.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/WPDFAppDocument.h"
#include "graphics/WPDFMarkingContext.h"
#include "pdf/document/WPDFPage.h"
#include "support/ContentStreamText.h"
#include "support/TestContext.h"
#include "support/TestFonts.h"

namespace pympdf {
namespace {

constexpr int32_t kA4Width = 2100000;  // 595.2756 points
constexpr int32_t kA4Height = 2970000;  // 841.8898 points
constexpr double kW = kA4Width / 254000.0 * 72, kH = kA4Height / 254000.0 * 72;

struct Marks {
  bool crop = false, registration = false, scales = false, information = false;
  int32_t bleed = -1;  // host units; -1 without IncludeBleed
  int32_t convertSpots = 0;
};

// The content of an A4 page whose host drew nothing, with the marks.
std::string PageWithMarks(const Marks& marks, bool* drawn = nullptr) {
  testing::TestContext document;
  document.documentResources = std::make_unique<WPDFResources>(&document, nullptr);
  IPDFSettings& settings = *document.settings;
  settings.SetPDFVersion(1);
  settings.SetCropMarks(marks.crop);
  settings.SetRegistrationMarks(marks.registration);
  settings.SetDensitometerScales(marks.scales);
  settings.SetFileInformation(marks.information);
  settings.SetIncludeBleed(marks.bleed >= 0);
  settings.SetBleed(marks.bleed >= 0 ? marks.bleed : 0);
  settings.SetConvertSpotColorTo(marks.convertSpots);
  settings.SetOutputFile(u"/tmp/jobs/Spring catalogue.pdf");
  auto app = std::make_shared<WPDFAppDocument>();
  app->SetPageSizes({{kA4Width, kA4Height}});
  WPDFPage page(&document, document.NextObjectNumber(), 1, app, 1, true);
  document.currentPage = &page;
  WPDFMarkingContext context(&document, document.NextObjectNumber(), 0, &page.Resources(),
                             page.ContentBox(), "PageContents");
  EXPECT_TRUE(context.PrepareData());
  context.textLayout = &document.textLayout;
  EXPECT_EQ(context.BeginPageContent(), WPDFMarkingContext::kDone);
  const bool ended = context.EndPageContent() == WPDFMarkingContext::kDone;
  if (drawn != nullptr) *drawn = ended;
  EXPECT_TRUE(ended);
  return testing::ContentStreamText(context);
}

// The lines of the content, one a string.
std::vector<std::string> Lines(const std::string& content) {
  std::vector<std::string> lines;
  std::istringstream in(content);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Point(double x, double y) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f %.4f", x, y);
  return text;
}

// Every stroke of two points, as "from to".
std::vector<std::string> Strokes(const std::string& content) {
  const std::vector<std::string> lines = Lines(content);
  std::vector<std::string> strokes;
  for (size_t i = 2; i < lines.size(); ++i)
    if (lines[i] == "S" && lines[i - 2].ends_with(" m") && lines[i - 1].ends_with(" l"))
      strokes.push_back(lines[i - 2].substr(0, lines[i - 2].size() - 2) + " to " +
                        lines[i - 1].substr(0, lines[i - 1].size() - 2));
  return strokes;
}

TEST(WPDFPrepressMarks, CropMarksStartTwelvePointsOutsideTheBleed) {
  for (const double bleed : {0.0, 72.0, 4.5}) {
    SCOPED_TRACE(bleed);
    Marks marks;
    marks.crop = true;
    marks.convertSpots = 2;  // CMYK
    marks.bleed = static_cast<int32_t>(bleed / 72 * 254000);
    const std::string content = PageWithMarks(marks);
    EXPECT_NE(content.find("0.3000 w\r\n1.0000 1.0000 1.0000 1.0000 K\r\n"), std::string::npos)
        << content;
    const double b = bleed;
    const std::vector<std::string> expected = {
        Point(-b - 12, 0) + " to " + Point(-b - 36, 0),
        Point(0, -b - 12) + " to " + Point(0, -b - 36),
        Point(-b - 12, kH) + " to " + Point(-b - 36, kH),
        Point(0, kH + b + 12) + " to " + Point(0, kH + b + 36),
        Point(kW + b + 12, kH) + " to " + Point(kW + b + 36, kH),
        Point(kW, kH + b + 12) + " to " + Point(kW, kH + b + 36),
        Point(kW + b + 12, 0) + " to " + Point(kW + b + 36, 0),
        Point(kW, -b - 12) + " to " + Point(kW, -b - 36),
    };
    EXPECT_EQ(Strokes(content), expected);
  }
  // The right marks stand on the trim's exact edge.
  EXPECT_EQ(Point(kW, 0), "595.2756 0.0000");
}

// Targets: normal ones at the corners, inverted ones inside them; each a
// circle begun at its top and two cross hairs.
TEST(WPDFPrepressMarks, RegistrationTargetsAndTheirColours) {
  Marks marks;
  marks.registration = true;
  marks.bleed = 254000;  // 72 points
  const std::string content = PageWithMarks(marks);
  const double d = 15, b = 72;
  const double centres[8][2] = {
      {-(d + b), -d}, {-(d + b), kH + d}, {kW + b + d, kH + d}, {kW + b + d, -d},
      {-(d + b), d},  {-(d + b), kH - d}, {kW + b + d, kH - d}, {kW + b + d, d},
  };
  const std::vector<std::string> lines = Lines(content);
  std::vector<std::string> tops;
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].ends_with(" m") && lines[i + 1].ends_with(" c"))
      tops.push_back(lines[i].substr(0, lines[i].size() - 2));
  ASSERT_EQ(tops.size(), 8u) << content;
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(tops[i], Point(centres[i][0], centres[i][1] + 5)) << i;
  // In the Separation "All": a normal target is paper inside ink, an
  // inverted one ink inside paper.
  EXPECT_NE(content.find(" CS 1.0000 SCN\r\n"), std::string::npos) << content;
  const size_t firstFill = content.find(" cs 0.0000 scn\r\n");
  const size_t invertedFill = content.find(" cs 1.0000 scn\r\n");
  ASSERT_NE(firstFill, std::string::npos) << content;
  EXPECT_LT(firstFill, invertedFill);
  EXPECT_EQ(Strokes(content).front(), Point(-(d + b) - 8, -d) + " to " + Point(-(d + b) + 8, -d));
}

// The patches of one scale, bottom up: where each begins, and the colour
// of the label drawn in it (none at 50).
struct Scale {
  std::vector<std::string> patches;
  std::vector<std::string> labelColours;
};

std::vector<Scale> Scales(const std::string& content) {
  const std::vector<std::string> lines = Lines(content);
  std::vector<Scale> scales;
  std::string fill;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.ends_with(" k") || line.ends_with(" scn")) fill = line;
    if (line == "b" && i >= 4) {
      if (scales.empty() || scales.back().patches.size() == 7) scales.emplace_back();
      scales.back().patches.push_back(lines[i - 4].substr(0, lines[i - 4].size() - 2));
    }
    if (line == "BT" && !scales.empty() && scales.back().patches.size() <= 7)
      scales.back().labelColours.push_back(fill);
  }
  return scales;
}

TEST(WPDFPrepressMarks, DensitometerScalesWithTheirLabels) {
  testing::TestFonts fonts;
  ASSERT_TRUE(fonts.Running());
  struct Case {
    const char* name;
    int32_t convertSpots;
    bool alsoCrop;
    // Where each scale's first patch begins.
    std::vector<std::pair<double, double>> starts;
  };
  const double d = 15, p = 21;
  const Case cases[] = {
      // Spot colours kept and a mark in registration: one scale in "All".
      {"registration", 0, true, {{kW + d, 2 * d}}},
      // Only scales asked for: the process inks, one scale each.
      {"scales alone",
       0,
       false,
       {{-d - p, 2 * d},
        {-d - p, kH - 2 * d - 7 * p},
        {kW + d, kH - 2 * d - 7 * p},
        {kW + d, 2 * d}}},
      {"spot colours converted",
       1,
       true,
       {{-d - p, 2 * d},
        {-d - p, kH - 2 * d - 7 * p},
        {kW + d, kH - 2 * d - 7 * p},
        {kW + d, 2 * d}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Marks marks;
    marks.scales = true;
    marks.crop = c.alsoCrop;
    marks.convertSpots = c.convertSpots;
    const std::string content = PageWithMarks(marks);
    const std::vector<Scale> scales = Scales(content);
    ASSERT_EQ(scales.size(), c.starts.size()) << content;
    for (size_t s = 0; s < scales.size(); ++s) {
      ASSERT_EQ(scales[s].patches.size(), 7u);
      const auto [x, y] = c.starts[s];
      for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(scales[s].patches[i], Point(x, y + static_cast<double>(i) * p)) << s << " " << i;
      // Full ink on the light patches, paper on the dark ones.
      ASSERT_EQ(scales[s].labelColours.size(), 6u) << content;
      for (size_t i = 0; i < 6; ++i) {
        const bool ink = i < 3;
        const std::string& colour = scales[s].labelColours[i];
        if (c.starts.size() == 1) {
          EXPECT_TRUE(colour.ends_with(ink ? "cs 1.0000 scn" : "cs 0.0000 scn")) << colour;
        } else {
          const std::string inks[4] = {
              "1.0000 0.0000 0.0000 0.0000 k", "0.0000 1.0000 0.0000 0.0000 k",
              "0.0000 0.0000 1.0000 0.0000 k", "0.0000 0.0000 0.0000 1.0000 k"};
          EXPECT_EQ(colour, ink ? inks[s] : "0.0000 0.0000 0.0000 0.0000 k") << s << " " << i;
        }
      }
    }
    // Without "All", CMYK alone.
    EXPECT_EQ(content.find("scn") == std::string::npos, c.starts.size() == 4) << content;
  }
}

// A font that cannot be had leaves the labels and the file information
// out, and the marks are drawn all the same.
TEST(WPDFPrepressMarks, WithoutAFontTheTextsAreLeftOut) {
  // No font services are running here.
  Marks marks;
  marks.scales = true;
  marks.information = true;
  marks.crop = true;
  bool drawn = false;
  const std::string content = PageWithMarks(marks, &drawn);
  EXPECT_TRUE(drawn);
  EXPECT_EQ(content.find("BT"), std::string::npos) << content;
  EXPECT_EQ(Scales(content).size(), 1u);
  EXPECT_EQ(Strokes(content).size(), 8u);
}

}  // namespace
}  // namespace pympdf
