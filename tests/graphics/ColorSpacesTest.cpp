// The document's ICC-based and Lab colour spaces: their objects and
// dictionary entries as written, who owns them, and which profile a
// profile stream takes from the export's, the document's and the
// application's colour contexts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/color/ExportColorContext.h"
#include "graphics/color/WPDFColorProfile.h"
#include "graphics/color/WPDFColorSpaceICCResource.h"
#include "graphics/color/WPDFColorSpaceLabResource.h"
#include "graphics/color/WPDFDefaultColorSpaces.h"
#include "pympdf/IPDFSettings.h"
#include "support/ProfileFiles.h"
#include "support/TestContext.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using ColorSystem::ColorModel;
using testing::ProfileFiles;
using testing::ReadFileBytes;
using testing::WrittenBytes;

struct Document : testing::TestContext {
  Document() { settings->SetEmbedColorProfile(true); }
  WPDFResources collection{this, nullptr};
};

TEST(ColorSpaces, ICCSpaceIsAnArrayAndStandsTwiceInTheDictionary) {
  Document document;
  document.lastObjectNumber = 11;
  auto* rgb = WPDFDefaultColorSpaces::Add(document.collection, document, DefaultColorSpace::kRGB);
  ASSERT_NE(rgb, nullptr);
  EXPECT_EQ(WrittenBytes([&](WPDFFile* f) { return rgb->Space()->WriteIndirectObject(f); }),
            "12 0 obj\r\n[/ICCBased 13 0 R]\r\nendobj\r\n");
  EXPECT_EQ(WrittenBytes([&](WPDFFile* f) { return rgb->WriteEntry(f); }),
            "/DefaultRGB  12 0 R /CS12 12 0 R ");
}

TEST(ColorSpaces, LabSpaceWritesItsWhitePointAndRange) {
  Document document;
  auto* lab = WPDFDefaultColorSpaces::Add(document.collection, document, DefaultColorSpace::kLab);
  ASSERT_NE(lab, nullptr);
  EXPECT_EQ(WrittenBytes([&](WPDFFile* f) { return lab->Space()->WriteIndirectObject(f); }),
            "1 0 obj\r\n[/Lab \r\n<<\r\n/WhitePoint [ 0.963700 1.000000 0.824100 ]\r\n"
            "/Range [ -128.000000 127.000000 -128.000000 127.000000 ]>>\r\n]\r\nendobj\r\n");
  // A collection holds one Lab space however often it asks.
  EXPECT_EQ(WPDFDefaultColorSpaces::Add(document.collection, document, DefaultColorSpace::kLab),
            lab);
  EXPECT_EQ(document.collection.OwnedResources().size(), 1u);
}

// The space is made once: the document's collection owns and writes it,
// or, where there is none, the first collection that asks; the others only
// list its resource.
TEST(ColorSpaces, OneSpaceAModelOwnedOnce) {
  for (bool documentCollection : {false, true}) {
    Document document;
    if (documentCollection)
      document.documentResources = std::make_unique<WPDFResources>(&document, nullptr);
    WPDFResources second(&document, nullptr);
    auto* first =
        WPDFDefaultColorSpaces::Ensure(document.collection, document, DefaultColorSpace::kCMYK);
    auto* listed = WPDFDefaultColorSpaces::Ensure(second, document, DefaultColorSpace::kCMYK);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(listed, first);
    const WPDFResources& owner =
        documentCollection ? *document.documentResources : document.collection;
    EXPECT_EQ(owner.OwnedResources().size(), 1u) << documentCollection;
    EXPECT_TRUE(second.OwnedResources().empty());
    for (const WPDFResources* asked : {&document.collection, &second})
      EXPECT_EQ(asked->Resources(WPDFResources::Category::ColorSpaces).size(), 1u);
  }
}

TEST(ColorSpaces, WithoutEmbeddedProfilesOnlyLabHasASpace) {
  Document document;
  document.settings->SetEmbedColorProfile(false);
  EXPECT_EQ(WPDFDefaultColorSpaces::Ensure(document.collection, document, DefaultColorSpace::kRGB),
            nullptr);
  EXPECT_TRUE(document.collection.defaultSpaces[0].done);
  // Turning embedding on later does not ask again.
  document.settings->SetEmbedColorProfile(true);
  EXPECT_EQ(WPDFDefaultColorSpaces::Ensure(document.collection, document, DefaultColorSpace::kRGB),
            nullptr);
  EXPECT_NE(WPDFDefaultColorSpaces::Ensure(document.collection, document, DefaultColorSpace::kLab),
            nullptr);
}

// Which source a profile stream takes: the export's colour context first,
// then the document's, then the application's default, each only when its
// file is a profile of the model fit for the use.
TEST(ColorSpaces, ProfileComesFromTheFirstSourceFitForIt) {
  ProfileFiles files;
  enum class From { kSettings, kDocument, kDefault };
  struct Case {
    const char* name;
    std::filesystem::path settings, document;
    int32_t pdfVersion;
    WPDFColorProfile::Use use;
    From from;
  };
  using Use = WPDFColorProfile::Use;
  const Case cases[] = {
      {"settings' profile", files.rgb, files.rgbVersion4, 1, Use::kColorSpace, From::kSettings},
      {"settings' file missing", files.missing, files.rgb, 1, Use::kColorSpace, From::kDocument},
      {"settings' file no profile", files.notIcc, files.rgb, 1, Use::kColorSpace, From::kDocument},
      {"settings' path a pipe", files.pipe, files.rgb, 1, Use::kColorSpace, From::kDocument},
      {"settings' profile of gray", files.gray, files.rgb, 1, Use::kColorSpace, From::kDocument},
      {"settings' profile cut short", files.truncated, files.rgb, 1, Use::kColorSpace,
       From::kDocument},
      {"version 4 in PDF 1.7", files.rgbVersion4, files.rgb, 6, Use::kColorSpace, From::kSettings},
      {"version 4 in PDF 1.4", files.rgbVersion4, files.rgb, 1, Use::kColorSpace, From::kDocument},
      {"version 4 for a PDF/A-1b intent", files.rgbVersion4, files.rgb, 5, Use::kOutputIntent,
       From::kDocument},
      {"neither source fit", files.missing, files.gray, 1, Use::kColorSpace, From::kDefault},
  };
  for (const Case& c : cases) {
    testing::TestContext document;
    document.settings->SetPDFVersion(c.pdfVersion);
    document.settings->SetDocumentColorContext(
        ProfileFiles::ContextWith(ColorModel::RGB, c.settings));
    document.documentColorContext = ProfileFiles::ContextWith(ColorModel::RGB, c.document);
    WPDFColorProfile profile(&document, 1, WPDFColorProfile::Kind::kRGB, c.use);
    ASSERT_TRUE(profile.IsUsable()) << c.name;
    const std::u16string& path = profile.Found()->profile.path;
    switch (c.from) {
      case From::kSettings:
        EXPECT_EQ(path, testing::WidePath(c.settings)) << c.name;
        break;
      case From::kDocument:
        EXPECT_EQ(path, testing::WidePath(c.document)) << c.name;
        break;
      case From::kDefault:
        EXPECT_TRUE(path.empty() && profile.Found()->profile.data) << c.name;
        break;
    }
  }
}

// The profile stream holds the file's bytes exactly, at the size of one
// copy piece and one byte more.
TEST(ColorSpaces, ProfileStreamHoldsTheWholeFile) {
  ProfileFiles files;
  for (size_t size : {WPDFColorProfile::kCopyChunk, WPDFColorProfile::kCopyChunk + 1}) {
    testing::TestContext document;
    document.settings->SetCompressText(false);
    const std::filesystem::path path = files.RgbOfSize(size);
    document.settings->SetDocumentColorContext(ProfileFiles::ContextWith(ColorModel::RGB, path));
    WPDFColorProfile profile(&document, 7, WPDFColorProfile::Kind::kRGB,
                             WPDFColorProfile::Use::kColorSpace);
    const testing::Written written = testing::WriteObject(profile);
    ASSERT_TRUE(written.ok) << size;
    EXPECT_TRUE(
        written.bytes.starts_with("7 0 obj\r\n<<\r\n/N 3\r\n/Alternate /DeviceRGB\r\n/Length "))
        << size;
    EXPECT_EQ(testing::StreamData(written.bytes), ReadFileBytes(path)) << size;
  }
}

TEST(ColorSpaces, GrayProfileNamesOneComponent) {
  testing::TestContext document;
  document.settings->SetCompressText(false);
  WPDFColorProfile profile(&document, 3, WPDFColorProfile::Kind::kGray,
                           WPDFColorProfile::Use::kColorSpace);
  const testing::Written written = testing::WriteObject(profile);
  ASSERT_TRUE(written.ok);
  EXPECT_NE(written.bytes.find("<<\r\n/N 1\r\n/Alternate /DeviceGray\r\n/Length "),
            std::string::npos);
}

// A profile file that changed after it was chosen is not written cut short.
TEST(ColorSpaces, ProfileThatChangedSizeFailsTheObject) {
  ProfileFiles files;
  testing::TestContext document;
  const std::filesystem::path path = files.RgbOfSize(20000);
  document.settings->SetDocumentColorContext(ProfileFiles::ContextWith(ColorModel::RGB, path));
  WPDFColorProfile profile(&document, 3, WPDFColorProfile::Kind::kRGB,
                           WPDFColorProfile::Use::kColorSpace);
  ASSERT_TRUE(profile.IsUsable());
  std::filesystem::resize_file(path, 10000);
  EXPECT_FALSE(testing::WriteObject(profile).ok);
}

// A transparency group blends in the device space of the output mode;
// native colours blend in the model the export's colour context names.
TEST(ColorSpaces, GroupsBlendInTheOutputsSpace) {
  struct Case {
    int32_t objectColors;
    ColorModel blending;
    const char* space;
  };
  const Case cases[] = {
      {0, ColorModel::CMYK, "/DeviceRGB"},  {1, ColorModel::RGB, "/DeviceCMYK"},
      {2, ColorModel::RGB, "/DeviceGray"},  {3, ColorModel::RGB, "/DeviceRGB"},
      {3, ColorModel::CMYK, "/DeviceCMYK"}, {3, ColorModel::Grayscale, "/DeviceCMYK"}};
  for (const Case& c : cases) {
    testing::TestContext document;
    ColorSystem::ColorContext context;
    context.SetBlendingColorModel(c.blending);
    document.settings->SetObjectColors(3);
    document.settings->SetDocumentColorContext(context);
    document.settings->SetObjectColors(c.objectColors);
    EXPECT_EQ(BlendingColorSpace(document), c.space) << c.objectColors;
  }
}

}  // namespace
}  // namespace pympdf
