// The font descriptor's flags and values from a face's metrics record.

#include "fonts/WPDFFontDescriptor.h"

#include <gtest/gtest.h>

#include <string>

#include "fonts/WPDFType0Font.h"
#include "support/TestContext.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using Family = uint8_t;
namespace PF = FontPitchAndFamily;

TEST(FontDescriptor, FlagsHoldExactlyOneOfSymbolicAndNonsymbolic) {
  const struct {
    Family family;
    uint8_t italic;
    uint8_t charSet;
    bool symbolic;
    int32_t flags;
  } cases[] = {
      {PF::kSwiss, 0, 0, false, 32},
      {PF::kDecorative, 0, 0, false, 32},
      {PF::kSwiss, 1, 0, false, 96},
      {PF::kRoman | PF::kVariablePitch | PF::kTrueType, 0, 0, false, 34},
      {PF::kModern, 0, 204, false, 33},
      {PF::kScript, 1, 238, false, 8 + 64 + 32},
      {PF::kDontCare, 0, 255, false, 32},
      // A symbolic face is symbolic whatever its character set.
      {PF::kSwiss, 0, 0, true, 4},
      // Character set 163 (Vietnamese), the East Asian ones, symbol (2)
      // and default (1) are symbolic too.
      {PF::kSwiss, 0, 163, false, 4},
      {PF::kSwiss, 0, 128, false, 4},
      {PF::kRoman, 0, 134, false, 6},
      {PF::kSwiss, 1, 2, false, 68},
      {PF::kSwiss, 0, 1, false, 4},
  };
  for (const auto& c : cases) {
    FontTextMetrics metrics;
    metrics.pitchAndFamily = c.family;
    metrics.italic = c.italic;
    metrics.charSet = c.charSet;
    EXPECT_EQ(WPDFFontDescriptor::FlagsOf(metrics, c.symbolic), c.flags)
        << int(c.family) << " " << int(c.italic) << " " << int(c.charSet) << " " << c.symbolic;
  }
}

// The angle in tenths of a degree is truncated toward zero; the box is
// written left, bottom, right, top; /StemV is always 0.
TEST(FontDescriptor, WritesTheMetricsInItsOrder) {
  for (const auto& [tenths, degrees] :
       {std::pair{-125, -12}, std::pair{-5, 0}, std::pair{0, 0}, std::pair{119, 11}}) {
    testing::TestContext document;
    WPDFType0Font font(&document, 1, 0, u"/F1", u"Demo", 2);
    font.subsetTag = u"ABCDEF+";
    WPDFFontDescriptor descriptor(&font, &document, 2, "WPDFFontDescriptor", u"Demo");
    FontTextMetrics metrics;
    metrics.ascent = 760;
    metrics.descent = -240;
    metrics.lineGap = 90;
    metrics.capHeight = 729;
    metrics.xHeight = 547;
    metrics.fontBox = {-1021, 1048, 2000, -463};
    metrics.italicAngle = tenths;
    metrics.averageCharWidth = 508;
    metrics.maxCharWidth = 2033;
    metrics.pitchAndFamily = PF::kSwiss;
    descriptor.SetMetrics(metrics, false);
    EXPECT_EQ(testing::WriteObject(descriptor).bytes,
              "2 0 obj\r\n<<\r\n/Type /FontDescriptor\r\n/FontName /ABCDEF+Demo\r\n"
              "/Ascent 760\r\n/CapHeight 729\r\n/Descent -240\r\n/Flags 32\r\n"
              "/FontBBox [-1021 -463 2000 1048]\r\n/ItalicAngle " +
                  std::to_string(degrees) +
                  "\r\n/StemV 0\r\n/AvgWidth 508\r\n/Leading 90\r\n/MaxWidth 2033\r\n"
                  "/XHeight 547\r\n>>\r\nendobj\r\n")
        << tenths;
  }
}

}  // namespace
}  // namespace pympdf
