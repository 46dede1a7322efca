// The catalog's entries and their order for every version, and named
// destinations made before their place is known.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/WPDFDocument.h"
#include "interactive/WPDFDest.h"
#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/PdfInspect.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::kLetter;

TEST(Catalog, KeysInTheirOrderForEveryVersion) {
  struct Case {
    int version;
    int startDisplay;
    bool bookmarks;  // outlines and hyperlinks: the page destinations and the outline
    bool encrypted;
    std::vector<std::string> keys;
    const char* reads;  // an entry as qpdf reads it
  };
  const Case cases[] = {
      {0,
       2,
       true,
       false,
       {"/Type", "/Pages", "/PageMode", "/Names", "/Outlines"},
       R"("/PageMode": "/UseOutlines")"},
      {1, 0, true, false, {"/Type", "/Pages", "/Names", "/Outlines"}, R"("/Dests": ")"},
      {2,
       1,
       false,
       false,
       {"/Type", "/Pages", "/PageMode", "/OCProperties"},
       R"("/PageMode": "/FullScreen")"},
      {6,
       3,
       true,
       true,
       {"/Type", "/Pages", "/PageMode", "/Names", "/Outlines", "/OCProperties"},
       R"("/Name": "u:DefaultOC")"},
      {7,
       0,
       true,
       false,
       {"/Type", "/Pages", "/Names", "/Outlines", "/OCProperties", "/Extensions"},
       R"("/ExtensionLevel": 3)"},
      {8,
       0,
       false,
       true,
       {"/Type", "/Pages", "/OCProperties", "/Extensions"},
       R"("/BaseVersion": "/1.7")"},
  };
  for (const Case& c : cases) {
    ExportFixture fixture;
    fixture.AddDocument({kLetter, kLetter});
    fixture.settings().SetPDFVersion(c.version);
    fixture.settings().SetStartDisplayType(c.startDisplay);
    fixture.settings().SetOutlines(c.bookmarks);
    fixture.settings().SetKeepHyperlinks(c.bookmarks);
    // Only a permissions password: readers open the file without one.
    if (c.encrypted) fixture.settings().SetPermissionsPassword(u"owner");
    ASSERT_TRUE(fixture.Export()) << c.version;
    EXPECT_TRUE(testing::QpdfCheckClean(fixture.output())) << c.version;
    EXPECT_EQ(testing::WrittenDictionaryKeys(fixture.OutputBytes(), 1), c.keys) << c.version;
    const std::string catalog = testing::QpdfObjects(fixture.output())[1];
    for (const std::string& key : c.keys)
      EXPECT_NE(catalog.find('"' + key + "\":"), std::string::npos) << key << "\n" << catalog;
    EXPECT_NE(catalog.find(c.reads), std::string::npos) << c.reads << "\n" << catalog;
  }
}

// A link to a place further on makes its destination before the place is
// drawn; the first call that knows the place puts it on the page current
// then, and later calls leave it there.
TEST(Catalog, DestinationMadeAheadIsPlacedByTheFirstLaterCallThatKnowsThePlace) {
  ExportFixture fixture;
  fixture.AddDocument({kLetter, kLetter, kLetter});
  std::vector<WPDFDest*> answers;
  fixture.calls.drawPage = [&](void* port, int32_t page) {
    auto* document = static_cast<WPDFDocument*>(PortDriver(port).Table()->document);
    const int32_t place[][2] = {{-1, -1}, {100, 200}, {300, 400}};
    answers.push_back(
        document->FindOrCreateNamedDest(u"_PAGE2#anchor", place[page - 1][0], place[page - 1][1]));
  };
  ASSERT_TRUE(fixture.Export());
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_NE(answers[0], nullptr);
  EXPECT_EQ(answers[1], answers[0]);
  EXPECT_EQ(answers[2], answers[0]);
  EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
  const std::string dests = testing::Squeezed(fixture.PdfInfo("-dests"));
  EXPECT_NE(dests.find(" 2 [ XYZ 100 200 null ] \"_PAGE2#anchor\""), std::string::npos) << dests;
}

}  // namespace
}  // namespace pympdf
