// OPI dictionaries: both versions' entries, the crop in the referenced
// image's pixels, the path as a file specification's text, and the strings
// as a reader decrypts them.

#include "graphics/image/WPDFOPIDict.h"

#include <gtest/gtest.h>

#include <string>

#include "support/PdfInspect.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

constexpr int32_t kInch = 254000;

// A proxy of 100 by 50 pixels placed one inch by half an inch, whose visible
// part starts a tenth of an inch from its left side.
void FillProxy(WPDFOPIDict& opi) {
  opi.imageWidth = kInch;
  opi.imageHeight = kInch / 2;
  opi.pixelWidth = 100;
  opi.pixelHeight = 50;
  opi.cropRect = {kInch / 10, kInch / 2, kInch, 0};
  opi.bitsPerSample = 8;
  opi.samplesPerPixel = 4;
  opi.position.m[2] = 2 * kInch;  // on the page two inches from the left
}

std::string Body(WPDFOPIDict& opi) {
  return testing::WrittenBytes([&](WPDFFile* f) { return opi.WriteBody(f); });
}

TEST(WPDFOPIDict, VersionOneThreeDescribesTheCropInPixels) {
  testing::TestContext document;
  document.settings->SetOPIVersion(0);
  WPDFOPIDict opi(&document, 5, 0);
  FillProxy(opi);
  // sx = 254000 / 100 = 2540: the crop's left 25400 is pixel 10.
  EXPECT_EQ(Body(opi),
            "<<\r\n/1.3 <<\r\n/Type /OPI\r\n/Version 1.3\r\n"
            "/CropRect [10 0 100 50]\r\n/CropFixed [10.00 0.00 100.00 50.00]\r\n"
            "/ImageType [4 8]\r\n"
            "/Position [151.2000 0.0000 151.2000 36.0000 216.0000 36.0000 216.0000 0.0000 ]\r\n"
            "/Size [100 50]\r\n>>\r\n>>\r\n");
}

TEST(WPDFOPIDict, VersionTwoWritesOnlyItsMainImage) {
  testing::TestContext document;
  document.settings->SetOPIVersion(1);
  WPDFOPIDict opi(&document, 5, 0);
  FillProxy(opi);
  EXPECT_EQ(Body(opi),
            "<<\r\n/2.0 <<\r\n/Type /OPI\r\n/Version 2.0\r\n/CropRect [10 0 100 50]\r\n"
            ">>\r\n>>\r\n");
  opi.imageId = u"A";
  EXPECT_NE(Body(opi).find("/CropRect [10 0 100 50]\r\n/MainImage <feff0041>\r\n>>"),
            std::string::npos);
}

TEST(WPDFOPIDict, WithoutARasterTheCropIsZero) {
  testing::TestContext document;
  WPDFOPIDict opi(&document, 5, 0);
  opi.imageWidth = kInch;  // placed, but no pixels
  opi.imageHeight = kInch;
  opi.cropRect = {kInch / 10, kInch, kInch, 0};
  const std::string body = Body(opi);
  EXPECT_NE(body.find("/CropRect [0 0 0 0]\r\n/CropFixed [0.00 0.00 0.00 0.00]\r\n"
                      "/ImageType [1 1]\r\n"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find("/Size [0 0]\r\n"), std::string::npos) << body;
  WPDFOPIDict unset(&document, 6, 0);  // neither size: 0 / 0 in each quotient
  EXPECT_NE(Body(unset).find("/CropRect [0 0 0 0]\r\n"), std::string::npos);
}

TEST(WPDFOPIDict, EveryRunOfBackslashesBecomesTwo) {
  const struct {
    std::u16string path, text;
  } cases[] = {
      {u"C:\\images\\a.tif", u"C:\\\\images\\\\a.tif"},
      {u"\\\\server\\share", u"\\\\server\\\\share"},
      {u"\\\\\\x\\\\\\y\\", u"\\\\x\\\\y\\\\"},
      {u"plain.tif", u"plain.tif"},
  };
  for (const auto& c : cases) EXPECT_EQ(WPDFOPIDict::SpecificationPath(c.path), c.text);
}

TEST(WPDFOPIDict, TagPairsAreLinesWithinTheirArray) {
  testing::TestContext document;
  WPDFOPIDict opi(&document, 5, 0);
  opi.tagNumbers = {305};
  opi.tagTexts = {u"a"};
  EXPECT_NE(Body(opi).find("/Tags [305 <feff0061>]\r\n/CropRect"), std::string::npos);
  opi.tagNumbers = {305, 306, 315};
  opi.tagTexts = {u"a", u"b", u"c"};
  EXPECT_NE(Body(opi).find("/Tags [305 <feff0061>\r\n306 <feff0062>\r\n315 <feff0063>]\r\n"),
            std::string::npos);
}

TEST(WPDFOPIDict, ThePlacementGivesCropSizeAndPosition) {
  testing::TestContext document;
  WPDFOPIDict opi(&document, 5, 0);
  // A one-inch proxy an inch from the stream's corner, framed from a tenth
  // of an inch in, scaled by two about the frame's corner, in a stream
  // whose origin is that corner.
  const tagRECT placement{kInch, 2 * kInch, 2 * kInch, kInch};
  const tagRECT frame{kInch + kInch / 10, kInch + 200000, 2 * kInch, kInch + 50000};
  MATRIX twice;
  twice.m[0] = twice.m[4] = 2;
  opi.Place(placement, frame, twice, {frame.left, 0, 0, frame.bottom});
  opi.SetRaster(100, 100, 32);
  EXPECT_EQ(opi.imageWidth, kInch + 1) << "the placement covers its last unit too";
  // The image is 254001 units for 100 pixels.
  EXPECT_NE(Body(opi).find("/CropRect [9 19 99 78]\r\n/CropFixed [10.00 19.68 100.00 78.74]\r\n"
                           "/ImageType [4 8]\r\n"
                           "/Position [0.0000 0.0000 0.0000 85.0394 129.6000 85.0394 "
                           "129.6000 0.0000 ]\r\n/Size [100 100]\r\n"),
            std::string::npos)
      << Body(opi);
  const struct {
    uint32_t bits;
    int32_t perSample, samples;
  } layouts[] = {{1, 1, 1}, {4, 4, 1}, {8, 8, 1}, {32, 8, 4}, {24, 8, 3}, {16, 8, 3}};
  for (const auto& layout : layouts) {
    opi.SetRaster(1, 1, layout.bits);
    EXPECT_EQ(opi.bitsPerSample, layout.perSample) << layout.bits;
    EXPECT_EQ(opi.samplesPerPixel, layout.samples) << layout.bits;
  }
}

// The strings of the dictionary as qpdf reads them from an AES-128 file,
// with the password and from its decrypted copy.
TEST(WPDFOPIDict, StringsAreEncryptedWithTheDictionarysKey) {
  testing::TestPdfDocument pdf;
  pdf.Encrypt(2, u"", u"owner");
  WPDFOPIDict opi(&pdf.document, pdf.document.NextObjectNumber(), 0);
  // Referred to, so that the decrypted copy keeps it.
  pdf.catalogEntries = "/OPI " + std::to_string(opi.ObjectNumber()) + " 0 R\r\n";
  FillProxy(opi);
  opi.path = u"\\\\server\\share\\a.tif";
  opi.tagNumbers = {305};
  opi.tagTexts = {u"Scanner \u00E9"};
  opi.imageId = u"IMG-42";
  testing::ScratchDir dir;
  const auto path = dir / "opi.pdf";
  WPDFObject* objects[] = {&opi};
  ASSERT_TRUE(pdf.Write(path, objects));
  EXPECT_TRUE(testing::QpdfCheckClean(path));
  const auto plain = dir / "plain.pdf";
  ASSERT_TRUE(testing::DecryptedCopy(path, "", plain));
  const std::string bytes = testing::ReadFileBytes(path);
  EXPECT_EQ(bytes.find("<feff005c005c"), std::string::npos) << "the path is not in the clear";
  for (const auto& file : {path, plain}) {
    std::string json;  // the copy may number its objects anew
    for (const auto& [number, object] : testing::QpdfObjects(file))
      if (object.find("/OPI") != std::string::npos) json += object;
    EXPECT_NE(json.find(R"("/F": "u:\\\\server\\\\share\\\\a.tif")"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("u:Scanner é")"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("/ID": "u:IMG-42")"), std::string::npos) << json;
  }
}

}  // namespace
}  // namespace pympdf
