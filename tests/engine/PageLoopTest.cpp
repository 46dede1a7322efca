// The page loop: which pages each export range writes, with which numbers,
// and the destinations and outline that come with them.

#include <gtest/gtest.h>

#include <limits>
#include <regex>

#include "host/text/PageNumbers.h"
#include "support/ExportFixture.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::kA4Landscape;
using testing::kLetter;
using testing::QpdfCheckClean;
using testing::Quote;
using testing::RunCommand;

// The parser hands back both a page list and a verdict, and the two are independent: "1,x,3"
// answers false for the unreadable part and still yields pages 1 and 3. Numbers outside the
// document are dropped without making the answer false.
TEST(PageNumbers, ParsesListsAndRanges) {
  struct Case {
    const char16_t* text;
    // count is the number of the last page, not how many pages follow first: "1-5" with count 5
    // and first 3 gives 3, 4, 5. An open range such as "3-" ends at count, and "-2" starts at
    // first.
    int count, first;
    std::vector<int32_t> pages;
    bool ok;
  };
  const Case cases[] = {
      {u"1,3", 4, 1, {1, 3}, true},
      {u" 2 - 4 ; 1", 5, 1, {1, 2, 3, 4}, true},
      {u"4-2", 5, 1, {2, 3, 4}, true},
      {u"3-", 5, 1, {3, 4, 5}, true},
      {u"-2", 5, 1, {1, 2}, true},
      {u"1,9,2,2", 4, 1, {1, 2}, true},  // outside the document, repeats
      {u"1-5", 5, 3, {3, 4, 5}, true},  // before the first page
      {u"1,x,3", 4, 1, {1, 3}, false},
      {u"", 4, 1, {}, true},
      {u"-", 4, 1, {}, false},
      {u"99999999999", 4, 1, {}, false},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> pages;
    EXPECT_EQ(ZuvUtils::GetPageNumbersFromString(pages, c.text, c.count, c.first), c.ok)
        << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    // Compared element by element, so the order and the removal of repeats are checked too: " 2 -
    // 4 ; 1" must come back as 1, 2, 3, 4 although 1 is written last.
    EXPECT_EQ(pages, c.pages);
  }
}

// The numbers every range gives: the PDF page, the application page the
// host draws, and the index the work count gets.
TEST(PageLoop, PageNumbersOfEveryRange) {
  // Selected pages are zero-based indexes and are exported in the order of the selection: {2, 0}
  // with first page 1 draws application pages 3 and 1. The work count then gets the indexes 2 and
  // 0 with flag 1, while the other ranges here pass the application page number with flag 0.
  struct Case {
    const char* name;
    int range;
    const char16_t* list;
    int first;
    std::vector<int> selection;
    std::vector<int32_t> drawn;  // application pages, in order
    std::vector<std::pair<int32_t, int32_t>> counted;  // work-count index, flag
    int pdfPages;
  };
  const std::vector<Case> cases = {
      {"all from page 3 of 5", 0, u"", 3, {}, {3, 4, 5}, {{3, 0}, {4, 0}, {5, 0}}, 3},
      {"current page", 2, u"", 1, {}, {2}, {{2, 0}}, 1},
      {"page list", 3, u"1,3", 1, {}, {1, 3}, {{1, 0}, {3, 0}}, 2},
      {"selection {2, 0}", 4, u"", 1, {2, 0}, {3, 1}, {{2, 1}, {0, 1}}, 2},
  };
  for (const Case& c : cases) {
    ExportFixture fixture;
    auto document = fixture.AddDocument({kLetter, kLetter, kLetter, kLetter, kLetter});
    document->SetFirstPage(c.first);
    // Set for every case, though just the "current page" range may follow it; the other expected
    // lists would change if the current page leaked into them.
    document->SetCurrentPage(2);
    document->SetSelectedPages(c.selection);
    fixture.settings().SetExportRange(c.range);
    fixture.settings().SetPageList(c.list);
    ASSERT_TRUE(fixture.Export()) << c.name;
    std::vector<int32_t> drawn;
    for (const auto& page : fixture.calls.drawnPages) drawn.push_back(page.page);
    EXPECT_EQ(drawn, c.drawn) << c.name;
    EXPECT_EQ(fixture.calls.workCounts, c.counted) << c.name;
    EXPECT_EQ(fixture.PdfInfoPageCount(), c.pdfPages) << c.name;
    EXPECT_TRUE(QpdfCheckClean(fixture.output())) << c.name;
  }
}

// Page counts and selections at the end of the int range: the loops count
// in 64 bits (UBSan aborts on the overflow otherwise) and end with the first
// page that fails, so the host is asked for no page past it.
TEST(PageLoop, PageNumbersAtTheEndOfTheIntRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // The drawn column also serves as the expected number of work counts. With selection {1, kMax,
  // 0}, index 1 draws page 2, the next index fails, and index 0 is not reached, so one page is
  // drawn. In the last case pages 1 and 2 have sizes and the third has none, so two are drawn.
  struct Case {
    const char* name;
    int range, first, count;
    std::vector<int> selection;
    size_t drawn;
  };
  const Case cases[] = {
      {"last page is the largest int", 0, kMax, kMax, {}, 0},
      {"every document, last page the largest int", 1, kMax, kMax, {}, 0},
      {"selected index the largest int", 4, 1, 2, {kMax}, 0},
      {"after a good selected page", 4, 1, 2, {1, kMax, 0}, 1},
      {"the largest int of pages, two described", 0, 1, kMax, {}, 2},
  };
  for (const Case& c : cases) {
    ExportFixture fixture;
    auto document = fixture.AddDocument({kLetter, kLetter});
    // Replaces the page count after two sizes have been given, so the document can claim more
    // pages than it describes.
    document->SetPageCount(c.count);
    document->SetFirstPage(c.first);
    document->SetSelectedPages(c.selection);
    fixture.settings().SetExportRange(c.range);
    fixture.settings().SetPageBoundingBox(false);  // selected pages need no size
    EXPECT_FALSE(fixture.Export()) << c.name;
    // Holds even for the cases that drew pages before failing: a partial export must not leave a
    // file at the output path.
    EXPECT_FALSE(std::filesystem::exists(fixture.output())) << c.name;
    EXPECT_EQ(fixture.calls.drawnPages.size(), c.drawn) << c.name;
    EXPECT_EQ(fixture.calls.workCounts.size(), c.drawn) << c.name;
  }
}

// A range that selects no page fails and writes nothing: the file at the
// path, a PDF of two pages from an earlier export, still reads as it was.
TEST(PageLoop, RangeOfNoPageFailsAndKeepsTheExistingFile) {
  // Each row reaches an empty range in its own way. In "first page after the last", for instance,
  // pages 3 to 2 leave nothing to write, and range 9 selects nothing at all.
  struct Case {
    const char* name;
    int range;
    const char16_t* list;
    int first, count;
  };
  const Case cases[] = {
      {"list of no number", 3, u"abc", 1, 2},      {"list past the last page", 3, u"99", 1, 2},
      {"first page after the last", 0, u"", 3, 2}, {"no pages", 0, u"", 1, 0},
      {"every document empty", 1, u"", 1, 0},      {"no such range", 9, u"", 1, 2},
  };
  for (const Case& c : cases) {
    ExportFixture fixture;
    auto document = fixture.AddDocument({kLetter, kLetter});
    // This export has to succeed before the settings below change, because its file is the one the
    // failing export must leave alone.
    ASSERT_TRUE(fixture.Export()) << c.name;
    const std::string before = fixture.OutputBytes();
    document->SetFirstPage(c.first);
    document->SetPageCount(c.count);
    fixture.settings().SetExportRange(c.range);
    fixture.settings().SetPageList(c.list);
    EXPECT_FALSE(fixture.Export()) << c.name;
    EXPECT_EQ(fixture.PdfInfoPageCount(), 2) << c.name;
    EXPECT_EQ(fixture.OutputBytes(), before) << c.name;
    // One directory entry means that the failed export left no second file, such as a temporary
    // one, beside the earlier output.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fixture.dir.path()),
                            std::filesystem::directory_iterator()),
              1)
        << c.name;
  }
}

// Reads the sizes back from pdfinfo, which prints one numbered size line per page when given a
// page range. A page that is absent gives no line, so the vector comes out shorter and the
// callers' comparisons fail.
std::vector<std::string> PageSizes(const ExportFixture& fixture, int count) {
  const std::string info = fixture.PdfInfo("-f 1 -l " + std::to_string(count));
  std::vector<std::string> sizes;
  const std::regex line(R"(Page +\d+ size: +([0-9.]+ x [0-9.]+) pts)");
  for (std::sregex_iterator it(info.begin(), info.end(), line), end; it != end; ++it)
    sizes.push_back((*it)[1]);
  return sizes;
}

TEST(PageLoop, AllDocumentsInOrderWithTheirOwnSizes) {
  ExportFixture fixture;
  fixture.AddDocument({kLetter, kA4Landscape});
  // The custom size is 5 by 10 inches at 254000 units to the inch, which makes 360 by 720 points.
  fixture.AddDocument({kA4Landscape, kLetter, tagSIZE{1270000, 2540000}});
  fixture.settings().SetExportRange(1);
  ASSERT_TRUE(fixture.Export());
  EXPECT_TRUE(QpdfCheckClean(fixture.output()));
  EXPECT_EQ(PageSizes(fixture, 5),
            (std::vector<std::string>{"612 x 792", "841.89 x 595.276", "841.89 x 595.276",
                                      "612 x 792", "360 x 720"}));
}

TEST(PageLoop, SelectedPageTakesTheSizeOfItsApplicationPage) {
  ExportFixture fixture;
  auto document = fixture.AddDocument({kLetter, kLetter, kA4Landscape});
  // Index 2 is the landscape page, so it must come first in the PDF. Taking sizes by PDF page
  // number instead would give "612 x 792" twice, since application pages 1 and 2 are both Letter.
  document->SetSelectedPages({2, 0});
  fixture.settings().SetExportRange(4);
  fixture.settings().SetPageBoundingBox(true);
  ASSERT_TRUE(fixture.Export());
  EXPECT_EQ(PageSizes(fixture, 2), (std::vector<std::string>{"841.89 x 595.276", "612 x 792"}));
}

TEST(PageLoop, DestinationsAndOutlineByDefault) {
  ExportFixture fixture;
  fixture.AddDocument({kLetter, kA4Landscape, kLetter}, {u"Cover", u"Plan \u00e9tage", u"Back"});
  ASSERT_TRUE(fixture.Export());
  EXPECT_TRUE(QpdfCheckClean(fixture.output()));
  const std::string dests = fixture.PdfInfo("-dests");
  // x -4, y the page height rounded up plus 4.
  EXPECT_NE(dests.find("[ XYZ   -4  796 null      ] \"_PAGE1\""), std::string::npos) << dests;
  // The landscape page is 595.276 points high: rounded up that is 596, and 4 more makes 600. The
  // runs of spaces are pdfinfo's column padding, which has to match because this output is not
  // squeezed.
  EXPECT_NE(dests.find("[ XYZ   -4  600 null      ] \"_PAGE2\""), std::string::npos) << dests;
  EXPECT_NE(dests.find("\"_PAGE3\""), std::string::npos) << dests;
  const auto outline = RunCommand("mutool show " + Quote(fixture.output()) + " outline");
  EXPECT_NE(outline.output.find("Cover"), std::string::npos) << outline.output;
  EXPECT_NE(outline.output.find("Plan \u00e9tage"), std::string::npos) << outline.output;
  EXPECT_NE(outline.output.find("Back"), std::string::npos) << outline.output;
}

TEST(PageLoop, NoDestinationsWithoutOutlinesAndHyperlinks) {
  ExportFixture fixture;
  fixture.AddDocument({kLetter});
  // Both settings have to be off, since either one on its own can bring named destinations into
  // the file.
  fixture.settings().SetOutlines(false);
  fixture.settings().SetKeepHyperlinks(false);
  ASSERT_TRUE(fixture.Export());
  EXPECT_TRUE(QpdfCheckClean(fixture.output()));
  EXPECT_EQ(fixture.OutputBytes().find("/Names"), std::string::npos);
  EXPECT_EQ(fixture.OutputBytes().find("/Outlines"), std::string::npos);
}

// Each expected tuple is the page, then width and height with the longer side scaled to 88. Letter
// gives 612 * 88 / 792 = 68 by 88, and the landscape page gives 88 by 595.276 * 88 / 841.89, about
// 62.
TEST(PageLoop, ThumbnailRequestsAndZeroSizePages) {
  ExportFixture fixture;
  fixture.AddDocument({kLetter, kA4Landscape, tagSIZE{0, 0}});
  fixture.settings().SetThumbnails(true);
  // The result is left unchecked because just the thumbnail requests matter here, whatever becomes
  // of the zero-size page.
  fixture.Export();
  // The zero-size page asks for no thumbnail rather than divide by zero.
  EXPECT_EQ(fixture.calls.thumbnails,
            (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{1, 68, 88}, {2, 88, 62}}));
}

TEST(PageLoop, PagesTheDocumentDoesNotDescribeFailTheExport) {
  struct Case {
    const char* name;
    int pageCount;
    size_t sizes;
    int first;
  };
  // The first case runs out of sizes at its third page; the second starts at page 0, which lies
  // before the first described page.
  const Case cases[] = {{"fewer sizes than pages", 3, 2, 1}, {"first page 0", 2, 2, 0}};
  for (const Case& c : cases) {
    ExportFixture fixture;
    auto document = fixture.AddDocument(std::vector<tagSIZE>(c.sizes, kLetter));
    document->SetPageCount(c.pageCount);
    document->SetFirstPage(c.first);
    EXPECT_FALSE(fixture.Export()) << c.name;
    EXPECT_FALSE(std::filesystem::exists(fixture.output())) << c.name;
  }
}

TEST(PageLoop, MissingPageNameGivesQuestionMark) {
  ExportFixture fixture;
  auto document = fixture.AddDocument({kLetter, kLetter});
  // One name for two pages: unlike a missing size, a missing name does not fail the export, and
  // the second outline item gets "?" as its title.
  document->SetPageNames({u"Only"});
  ASSERT_TRUE(fixture.Export());
  const auto outline = RunCommand("mutool show " + Quote(fixture.output()) + " outline");
  EXPECT_NE(outline.output.find("Only"), std::string::npos) << outline.output;
  EXPECT_NE(outline.output.find("?"), std::string::npos) << outline.output;
}

TEST(PageLoop, TwelvePagesDestsTreeInOrdinalOrder) {
  ExportFixture fixture;
  fixture.AddDocument(std::vector<tagSIZE>(12, kLetter));
  ASSERT_TRUE(fixture.Export());
  EXPECT_TRUE(QpdfCheckClean(fixture.output()));
  const auto json = RunCommand("qpdf --json=1 --json-key=objects " + Quote(fixture.output()));
  const std::string& text = json.output;
  const size_t limits = text.find("\"/Limits\"");
  ASSERT_NE(limits, std::string::npos) << text;
  // Cuts from the opening brace of the dictionary that holds /Limits. The 1000 characters may run
  // on into later objects, so more than 14 names can match and just the first 14 are compared.
  const std::string tree = text.substr(text.rfind("{", limits), 1000);
  const std::regex name(R"(_PAGE(\d+))");
  std::vector<std::string> names;
  for (std::sregex_iterator it(tree.begin(), tree.end(), name), end; it != end; ++it)
    names.push_back((*it)[0]);
  // /Limits first and last, then the names in code-unit order.
  ASSERT_GE(names.size(), 14u) << tree;
  EXPECT_EQ(names[0], "_PAGE1");
  // The upper limit is _PAGE9, not _PAGE12, because names compare character by character: "1"
  // sorts before "9". Readers search the tree by this order, so numeric order would make them miss
  // names.
  EXPECT_EQ(names[1], "_PAGE9");
  const std::vector<std::string> ordered = {"_PAGE1", "_PAGE10", "_PAGE11", "_PAGE12",
                                            "_PAGE2", "_PAGE3",  "_PAGE4",  "_PAGE5",
                                            "_PAGE6", "_PAGE7",  "_PAGE8",  "_PAGE9"};
  EXPECT_EQ(std::vector<std::string>(names.begin() + 2, names.begin() + 14), ordered);
}

}  // namespace
}  // namespace pympdf

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::kLetter;

// The opened level has no setter: it comes from a saved style.
TEST(PageLoop, OutlineCountsFollowTheOpenedLevelOfAStyle) {
  struct Case {
    int level;
    const char* rootCount;
  };
  // Level 0 counts the three page items as open; level -1 gives the same number negated, which
  // marks them as closed.
  const Case cases[] = {{0, "3"}, {-1, "-3"}};
  for (const Case& c : cases) {
    ExportFixture fixture;
    fixture.AddDocument({kLetter, kLetter, kLetter});
    ASSERT_TRUE(testing::LoadStyleWith(fixture.settings(), fixture.home, "OpenedBookmarkLevel",
                                       std::to_string(c.level)));
    // Confirms that the style really carried the level over; otherwise the export would be judged
    // against a value it never had.
    ASSERT_EQ(fixture.settings().GetOpenedBookmarkLevel(), c.level);
    ASSERT_TRUE(fixture.Export());
    const auto json = testing::RunCommand("qpdf --json=1 --json-key=outlines " +
                                          testing::Quote(fixture.output()));
    EXPECT_NE(json.output.find("\"title\": \"Page 2\""), std::string::npos) << json.output;
    const std::string bytes = fixture.OutputBytes();
    // The /First that follows ties the match to the outline root. The page tree of this three-page
    // export has a count of 3 as well, so "/Count 3" alone could match there.
    EXPECT_NE(bytes.find(std::string("/Count ") + c.rootCount + "\r\n/First"), std::string::npos)
        << c.level;
    EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
  }
}

}  // namespace
}  // namespace pympdf
