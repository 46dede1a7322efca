#include "pdf/linearization/WPDFLinearization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/WPDFAppDocument.h"
#include "pdf/document/WPDFPage.h"
#include "pdf/object/LinearizationScope.h"
#include "pdf/object/WPDFObject.h"
#include "support/TestContext.h"

namespace pympdf {
namespace {

using Part = WPDFLinearization::Part;

// A context that files what it makes in a layout of its own, as the
// document writer does.
class LinearizingContext : public testing::TestContext {
 public:
  LinearizingContext() { settings->SetLinearize(true); }
  void FileObject(WPDFObject* object) override { layout.File(object); }
  void UnfileObject(WPDFObject* object) override { layout.Unfile(object); }
  void BeginSharedObjectGroup(const void* key) override { layout.BeginSharedObjectGroup(key); }
  void AddToSharedObjectGroup(WPDFObject* object) override {
    layout.AddToSharedObjectGroup(object);
  }
  void EndSharedObjectGroup() override { layout.EndSharedObjectGroup(); }

  WPDFLinearization layout{this};
};

// A scripted document: pages made in order, each with objects of its own
// and the resources it uses, named by letters. A resource is made, as a
// shared-object group of two objects, on the page that uses it first.
class Script {
 public:
  Script() {
    app_->SetPageSizes(std::vector<tagSIZE>(8, tagSIZE{2159000, 2794000}));
    context.layout.MakeObjects();
  }

  WPDFObject* Make(const char* label = "Test") {
    objects_.push_back(
        std::make_unique<WPDFObject>(&context, context.NextObjectNumber(), 0, label));
    return objects_.back().get();
  }

  // A page of that number, the next in the page tree.
  WPDFPage* Page(uint32_t number, std::string_view uses, int ownObjects = 1) {
    context.linearizationPart = pages_.empty() ? Part::kFirstPage : Part::kLaterPage;
    pages_.push_back(
        std::make_unique<WPDFPage>(&context, context.NextObjectNumber(), number, app_, 1, true));
    for (int i = 0; i < ownObjects; ++i) Make("Own");
    for (const char resource : uses) Use(number, resource);
    return pages_.back().get();
  }

  // The page of that number uses the resource, made now when it is new.
  void Use(uint32_t pageNumber, char resource) {
    if (!resources_.contains(resource)) {
      context.BeginSharedObjectGroup(Key(resource));
      resources_[resource] = {Make("Resource"), Make("Resource")};
      context.EndSharedObjectGroup();
    }
    context.layout.AddPageObject(pageNumber - 1, Key(resource));
  }

  const void* Key(char resource) const { return &keys_[static_cast<unsigned char>(resource)]; }
  const std::vector<WPDFObject*>& Resource(char resource) { return resources_[resource]; }

  WPDFLinearization::Frame Frame(bool outlinesFirst = false) const {
    WPDFLinearization::Frame frame;
    for (const auto& page : pages_) frame.pages.push_back(page.get());
    frame.outlinesFirst = outlinesFirst;
    return frame;
  }

  // The identifiers a page's entry lists, by the page's position.
  const std::vector<uint32_t>& Shared(size_t position) const {
    return context.layout.Tables().pages.at(position).shared;
  }

  LinearizingContext context;

 private:
  std::shared_ptr<WPDFAppDocument> app_ = std::make_shared<WPDFAppDocument>();
  std::array<char, 256> keys_{};
  std::vector<std::unique_ptr<WPDFPage>> pages_;
  std::vector<std::unique_ptr<WPDFObject>> objects_;
  std::map<char, std::vector<WPDFObject*>> resources_;
};

// Parts in, numbers out: the rest is numbered first, then the first-page
// section, then the hint stream, which is written just before the first
// page. Within a part objects keep the order of their numbers, and two of
// one number the order they were made in.
TEST(Linearization, OrdersByPartAndRenumbersRestFirst) {
  Script script;
  auto& context = script.context;
  WPDFObject* info = script.Make("Info");  // made before the pages: the rest
  WPDFObject* catalog = script.Make("Catalog");
  catalog->linearizationPart = Part::kCatalog;
  WPDFPage* first = script.Page(1, "", 2);
  // Two objects that share a number, as a holder and what it writes do.
  context.linearizationPart = Part::kFirstPage;
  const uint32_t shared = context.NextObjectNumber();
  auto holder = std::make_unique<WPDFObject>(&context, shared, 0, "Holder");
  auto held = std::make_unique<WPDFObject>(&context, shared, 0, "Held");
  WPDFObject* destination = script.Make("Dest");
  destination->linearizationPart = Part::kNamedDestinations;
  WPDFPage* second = script.Page(2, "", 1);
  context.linearizationPart = Part::kRest;
  WPDFObject* late = script.Make("Tree");

  ASSERT_TRUE(context.layout.Order(script.Frame()));
  std::vector<std::string> labels;
  std::vector<uint32_t> numbers;
  for (const WPDFObject* object : context.layout.Objects()) {
    labels.push_back(std::string(object->ClassLabel().begin(), object->ClassLabel().end()));
    numbers.push_back(object->ObjectNumber());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"WPDFLinearized", "Catalog", "WPDFHintStream",
                                              "WPDFPage", "Own", "Own", "Holder", "Held",
                                              "WPDFPage", "Own", "Dest", "Info", "Tree"}));
  // Rest: second page, its object, the destination, info, tree: 1 to 5.
  EXPECT_EQ(numbers, (std::vector<uint32_t>{6, 7, 13, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5}));
  EXPECT_EQ(context.layout.FirstPageSectionStart(), 6u);
  EXPECT_EQ(context.layout.FirstPageSectionEnd(), 12u);
  EXPECT_EQ(first->ObjectNumber(), 8u);
  EXPECT_EQ(second->ObjectNumber(), 1u);
  EXPECT_EQ(late->ObjectNumber(), 5u);
  EXPECT_EQ(info->ObjectNumber(), 4u);
  // The first page's section counts from its page object on.
  EXPECT_EQ(context.layout.Tables().pages[0].objectCount, 5u);
  EXPECT_EQ(context.layout.Tables().pages[1].objectCount, 2u);
}

// What pages share decides where it goes and which identifiers the later
// pages list: a font on pages 2 and 3 is shared and numbered after the
// first page's objects; a resource on pages 1 and 4 goes with the first
// page and page 4 refers to it below F; a resource that one later page
// alone uses is that page's own, whatever group it was made in.
TEST(Linearization, SharedGroupsFollowThePagesThatUseThem) {
  Script script;
  script.Page(1, "A");
  script.Page(2, "FF");  // used twice on one page: recorded once
  script.Page(3, "FP");
  script.Page(4, "A");
  auto& layout = script.context.layout;
  ASSERT_TRUE(layout.Order(script.Frame()));
  const auto& tables = layout.Tables();

  // Page 1: its page, its own object, the two of A.
  const uint32_t f = tables.firstPageObjects;
  EXPECT_EQ(f, 4u);
  for (const WPDFObject* object : script.Resource('A'))
    EXPECT_EQ(object->linearizationPart, Part::kFirstPage);
  for (const WPDFObject* object : script.Resource('F'))
    EXPECT_EQ(object->linearizationPart, Part::kShared);
  for (const WPDFObject* object : script.Resource('P'))
    EXPECT_EQ(object->linearizationPart, Part::kLaterPage);

  EXPECT_EQ(script.Shared(0), std::vector<uint32_t>{});
  EXPECT_EQ(script.Shared(1), (std::vector<uint32_t>{f, f + 1}));
  EXPECT_EQ(script.Shared(2), (std::vector<uint32_t>{f, f + 1}));
  EXPECT_EQ(script.Shared(3), (std::vector<uint32_t>{2, 3}));
  // Page 3 counts P's objects among its own: page, own object, P's two.
  EXPECT_EQ(tables.pages[2].objectCount, 4u);
  EXPECT_EQ(tables.pages[1].objectCount, 2u);
  EXPECT_EQ(tables.objectLengths.size(), f + 2);
  // The shared objects follow the later pages and come in one run.
  EXPECT_EQ(script.Resource('F')[1]->ObjectNumber(), script.Resource('F')[0]->ObjectNumber() + 1);
}

// A group made inside another is one the outer group uses: a page that
// places a symbol uses the font the symbol's text is set in, though only
// the page that defined the symbol listed the font.
TEST(Linearization, APageUsesWhatTheGroupsItUsesUse) {
  Script script;
  auto& context = script.context;
  script.Page(1, "");
  script.Page(2, "");
  static const char symbol = 's';
  context.BeginSharedObjectGroup(&symbol);
  WPDFObject* form = script.Make("Symbol");
  script.Use(2, 'F');  // the font, made inside the definition
  context.EndSharedObjectGroup();
  context.layout.AddPageObject(1, &symbol);
  script.Page(3, "");
  context.layout.AddPageObject(2, &symbol);
  ASSERT_TRUE(context.layout.Order(script.Frame()));
  EXPECT_EQ(form->linearizationPart, Part::kShared);
  for (const WPDFObject* object : script.Resource('F'))
    EXPECT_EQ(object->linearizationPart, Part::kShared);
  std::vector<uint32_t> second = script.Shared(1), third = script.Shared(2);
  std::sort(second.begin(), second.end());
  std::sort(third.begin(), third.end());
  EXPECT_EQ(third.size(), 3u);
  EXPECT_EQ(second, third);
}

// Objects a page makes for no page of its own (a thumbnail) belong to the
// rest of the file, and the page's count leaves them out; bookmarks shown
// when the file opens are read with the first page and counted with it.
TEST(Linearization, ScopesAndBookmarksShowInThePageCounts) {
  for (const bool outlinesFirst : {false, true}) {
    Script script;
    auto& context = script.context;
    script.Page(1, "");
    WPDFObject* thumbnail = nullptr;
    {
      LinearizationScope scope(context, LinearizationScope::kRestOfFile);
      thumbnail = script.Make("Thumbnail");
    }
    EXPECT_EQ(context.linearizationPart, Part::kFirstPage);
    WPDFObject* outline = script.Make("Outline");
    outline->linearizationPart = Part::kOutlines;
    script.Page(2, "");
    ASSERT_TRUE(context.layout.Order(script.Frame(outlinesFirst)));
    const auto& tables = context.layout.Tables();
    EXPECT_EQ(thumbnail->linearizationPart, Part::kRest);
    EXPECT_EQ(tables.pages[0].objectCount, outlinesFirst ? 3u : 2u) << outlinesFirst;
    // Outline objects are not first-page objects of the shared table.
    EXPECT_EQ(tables.firstPageObjects, 2u);
    ASSERT_TRUE(tables.outline.has_value());
    EXPECT_EQ(tables.outline->count, 1u);
    const bool inFirstSection = outline->ObjectNumber() >= context.layout.FirstPageSectionStart();
    EXPECT_EQ(inFirstSection, outlinesFirst);
  }
}

// The tables' size follows from their shape: the page table is
// 36 + 12 N + 3 R bytes, the shared table 24 bytes, four a group and one
// signature bit a group, in whole bytes; the outline table 16.
TEST(Linearization, HintTableSizesFollowTheirShape) {
  struct Case {
    const char* name;
    std::vector<std::pair<uint32_t, const char*>> pages;
    bool outlines;
    uint32_t sharedOffset;  // /S
    uint32_t dataSize;
  };
  // One page: its page, own object: E = 2.
  // Four pages, A on 1 and 4, F on 2 and 3: N = 4, R = 2 + 2 + 2, E = 6.
  // Pages 2 and 4 from a list, A on both: R = 2, E = 4.
  const Case cases[] = {
      {"one page", {{1, ""}}, false, 48, 48 + 24 + 8 + 1},
      {"four pages",
       {{1, "A"}, {2, "F"}, {3, "F"}, {4, "A"}},
       false,
       36 + 48 + 18,
       102 + 24 + 24 + 1},
      {"pages 2 and 4", {{2, "A"}, {4, "A"}}, true, 36 + 24 + 6, 66 + 24 + 16 + 1 + 16},
  };
  for (const Case& c : cases) {
    Script script;
    for (const auto& [number, uses] : c.pages) script.Page(number, uses);
    if (c.outlines) script.Make("Outline")->linearizationPart = Part::kOutlines;
    ASSERT_TRUE(script.context.layout.Order(script.Frame())) << c.name;
    const WPDFHintStream& hints = *script.context.layout.HintStream();
    EXPECT_EQ(hints.SharedTableOffset(), c.sharedOffset) << c.name;
    EXPECT_EQ(hints.DataSize(), c.dataSize) << c.name;
    const std::vector<uint8_t> data = hints.Encode(script.context.layout.Tables());
    ASSERT_EQ(data.size(), c.dataSize) << c.name;
    // The shared table's fourth field: every group of the table.
    const size_t at = c.sharedOffset + 12;
    const uint32_t entries = uint32_t{data[at]} << 24 | uint32_t{data[at + 1]} << 16 |
                             uint32_t{data[at + 2]} << 8 | data[at + 3];
    EXPECT_EQ(entries, script.context.layout.Tables().objectLengths.size()) << c.name;
  }
}

// The page table lists pages by their place in the page tree: with pages
// 2 and 4 exported, page 4 is the second entry and lists what it shares
// with page 2, which, first, lists nothing.
TEST(Linearization, PageEntriesFollowThePageTreeNotThePageNumbers) {
  Script script;
  script.Page(2, "A");
  script.Page(4, "A");
  ASSERT_TRUE(script.context.layout.Order(script.Frame()));
  EXPECT_EQ(script.Shared(0), std::vector<uint32_t>{});
  EXPECT_EQ(script.Shared(1), (std::vector<uint32_t>{2, 3}));
  const std::vector<uint8_t> data =
      script.context.layout.HintStream()->Encode(script.context.layout.Tables());
  // Item 3 after the header, the object counts and the page lengths.
  const size_t counts = 36 + 2 * 2 + 2 * 4;
  EXPECT_EQ(data[counts + 1], 0);
  EXPECT_EQ(data[counts + 3], 2);
}

TEST(Linearization, NoPageNoLayout) {
  Script script;
  script.Make("Info");
  EXPECT_FALSE(script.context.layout.Order(script.Frame()));
}

}  // namespace
}  // namespace pympdf
