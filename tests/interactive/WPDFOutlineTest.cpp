// The outline tree as a reader sees it: nested items with their /Count by
// the opened level, and the /Parent, /Prev, /Next, /First and /Last links.

#include "interactive/WPDFOutline.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "pympdf/IPDFSettings.h"
#include "support/PdfInspect.h"
#include "support/SettingsTestSupport.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

// One item as qpdf reads it, every link by the title of the item it names.
struct Item {
  std::string count, parent, previous, next, first, last;
  bool operator==(const Item&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Item& i) {
  return out << "count " << i.count << ", parent " << i.parent << ", prev " << i.previous
             << ", next " << i.next << ", first " << i.first << ", last " << i.last;
}

std::map<std::string, Item> ReadOutline(const std::filesystem::path& pdf, uint32_t root) {
  const auto objects = testing::QpdfObjects(pdf);
  const auto match = [](const std::string& json, const std::string& pattern) {
    std::smatch m;
    return std::regex_search(json, m, std::regex(pattern)) ? m[1].str() : std::string();
  };
  const auto titleOf = [&](uint32_t number) {
    return number == root ? "root" : match(objects.at(number), R"re("/Title": "u:([^"]*)")re");
  };
  const auto link = [&](const std::string& json, const char* key) {
    const std::string number = match(json, std::string("\"") + key + R"re(": "(\d+) 0 R")re");
    return number.empty() ? "" : titleOf(static_cast<uint32_t>(std::stoul(number)));
  };
  std::map<std::string, Item> items;
  for (const auto& [number, json] : objects) {
    if (number != root && json.find("\"/Title\"") == std::string::npos) continue;
    items[titleOf(number)] = {match(json, R"re("/Count": (-?\d+))re"),
                              link(json, "/Parent"),
                              link(json, "/Prev"),
                              link(json, "/Next"),
                              link(json, "/First"),
                              link(json, "/Last")};
  }
  return items;
}

// A under the root with A.1 (holding A.1.a) and A.2, then B: an item is open
// when its level is at most the opened level, and an open item counts every
// item it shows.
TEST(WPDFOutline, NestedCountsAndLinksByTheOpenedLevel) {
  struct Case {
    int level;
    const char *root, *a, *a1;
  };
  const Case cases[] = {
      {-1, "-2", "-2", "-1"}, {0, "2", "-2", "-1"}, {1, "4", "2", "-1"}, {2, "5", "3", "1"}};
  for (const Case& c : cases) {
    testing::TestPdfDocument pdf;
    ASSERT_TRUE(testing::LoadStyleWith(pdf.settings(), pdf.home, "OpenedBookmarkLevel",
                                       std::to_string(c.level)));
    auto root = WPDFOutline::MakeRoot(&pdf.document);
    for (const auto& [title, level] : std::vector<std::pair<std::u16string, int32_t>>{
             {u"A", 0}, {u"A.1", 1}, {u"A.1.a", 2}, {u"A.2", 1}, {u"B", 0}})
      ASSERT_TRUE(root->AddItem(title, level, nullptr));
    pdf.catalogEntries = "/Outlines " + std::to_string(root->ObjectNumber()) + " 0 R\r\n";
    testing::ScratchDir dir;
    WPDFObject* objects[] = {root.get()};
    ASSERT_TRUE(pdf.Write(dir / "outline.pdf", objects));
    EXPECT_TRUE(testing::QpdfCheckClean(dir / "outline.pdf"));

    const std::map<std::string, Item> expected = {
        {"root", {c.root, "", "", "", "A", "B"}},
        {"A", {c.a, "root", "", "B", "A.1", "A.2"}},
        {"A.1", {c.a1, "A", "", "A.2", "A.1.a", "A.1.a"}},
        {"A.1.a", {"", "A.1", "", "", "", ""}},
        {"A.2", {"", "A", "A.1", "", "", ""}},
        {"B", {"", "root", "A", "", "", ""}},
    };
    EXPECT_EQ(ReadOutline(dir / "outline.pdf", root->ObjectNumber()), expected)
        << "opened level " << c.level;
  }
}

}  // namespace
}  // namespace pympdf
