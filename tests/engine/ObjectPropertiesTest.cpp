// The object properties a host attaches to objects, groups and symbol
// placements: anchors and bookmarks become named destinations, and outline
// items when the export keeps bookmarks, as poppler and mupdf read them.

#include <gtest/gtest.h>

#include <string>

#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/PdfInspect.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::kLetter;

constexpr int32_t kInch = 254000;

TEST(ObjectProperties, AnchorsAndBookmarksBecomeDestinationsAndOutlineItems) {
  struct Case {
    const char* name;
    bool outlines, hyperlinks;
    bool anchorDestination, bookmarkDestination, items;
  };
  const Case cases[] = {
      {"bookmarks kept", true, false, true, true, true},
      {"hyperlinks kept", false, true, true, false, false},
      {"neither kept", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    ExportFixture fixture;
    fixture.settings().SetOutlines(c.outlines);
    fixture.settings().SetKeepHyperlinks(c.hyperlinks);
    fixture.AddDocument({kLetter, kLetter}, {u"Cover", u"Plan"});
    // One inch right of the page's left edge and ten inches above its
    // bottom: the page's host coordinates are centred on it.
    const tagRECT rect{-kLetter.cx / 2 + kInch, -kLetter.cy / 2 + 10 * kInch,
                       -kLetter.cx / 2 + 2 * kInch, -kLetter.cy / 2 + 9 * kInch};
    fixture.calls.drawPage = [&](void* port, int32_t page) {
      if (page != 2) return;
      const PortDriver driver(port);
      const HostHyperlink link{nullptr, {}, u"Intro"};
      const OBJECT_PROP anchored{&rect, &link, nullptr};
      EXPECT_EQ(driver.BeginGroup(&anchored), PortResult::kDone) << c.name;
      EXPECT_EQ(driver.EndGroup(), PortResult::kDone) << c.name;
      const HostBookmark bookmark{u"Legend", 1};
      const OBJECT_PROP marked{&rect, nullptr, &bookmark};
      EXPECT_EQ(driver.ObjectProperties(marked), PortResult::kDone) << c.name;
      // Properties without a rectangle have no place: nothing is made.
      const HostBookmark placeless{u"Nowhere", 1};
      EXPECT_EQ(driver.ObjectProperties({nullptr, nullptr, &placeless}), PortResult::kDone);
    };
    ASSERT_TRUE(fixture.Export()) << c.name;
    EXPECT_TRUE(testing::QpdfCheckClean(fixture.output())) << c.name;
    const std::string dests = testing::Squeezed(fixture.PdfInfo("-dests"));
    // 4 points left of and above the object's top left corner.
    EXPECT_EQ(dests.find("[ XYZ 68 724 null ] \"_PAGE2#Intro\"") != std::string::npos,
              c.anchorDestination)
        << c.name << "\n"
        << dests;
    EXPECT_EQ(dests.find("\"_PAGE2#Legend\"") != std::string::npos, c.bookmarkDestination)
        << c.name << "\n"
        << dests;
    EXPECT_EQ(dests.find("Nowhere"), std::string::npos) << c.name;
    const std::string outline =
        testing::RunCommand("mutool show " + testing::Quote(fixture.output()) + " outline").output;
    // Under the page's own item, after it.
    const size_t plan = outline.find("Plan");
    EXPECT_EQ(plan != std::string::npos && outline.find("Intro", plan) != std::string::npos &&
                  outline.find("Legend", plan) != std::string::npos,
              c.items)
        << c.name << "\n"
        << outline;
  }
}

}  // namespace
}  // namespace pympdf
