/*
 * Checks how the document model takes over a host's properties. Each test fills a fake host's
 * property map, attaches it with SetHost, calls LoadFromHost and compares the getters. The cases
 * cover defaults for missing values, a missing host, values of the wrong type and an empty page
 * selection. The host has to be attached before loading, otherwise the load returns false and
 * leaves the document as it was.
 */
#include "engine/WPDFAppDocument.h"

#include <gtest/gtest.h>

#include "support/FakeHost.h"

namespace pympdf {
namespace {

using testing::FakeHostDocument;

TEST(WPDFAppDocument, LoadFromHostTable) {
  struct Case {
    const char* name;
    std::map<HostGuid, std::any> properties;
    int pageCount, firstPage, currentPage;
    size_t sizes, names;
    bool hasSelection;
  };
  // A page count that is absent, zero or negative gives one default page with a size and a name.
  // With a positive count nothing is made up: three pages alone leave the first and current page
  // at 0 and both lists empty.
  const std::vector<Case> cases = {
      {"no properties: one Letter page", {}, 1, 1, 1, 1, 1, false},
      {"zero pages: one Letter page",
       {{HostProperty::PageCount, std::any(0)}},
       1,
       1,
       1,
       1,
       1,
       false},
      {"negative pages", {{HostProperty::PageCount, std::any(-3)}}, 1, 1, 1, 1, 1, false},
      {"three pages and nothing else",
       {{HostProperty::PageCount, std::any(3)}},
       3,
       0,
       0,
       0,
       0,
       false},
      {"full",
       {{HostProperty::PageCount, std::any(2)},
        {HostProperty::FirstPage, std::any(2)},
        {HostProperty::CurrentPage, std::any(1)},
        {HostProperty::SelectedPages, std::any(std::vector<int>{1})},
        {HostProperty::PageNames, std::any(std::vector<std::u16string>{u"A", u"B"})},
        {HostProperty::PageSizes, std::any(std::vector<tagSIZE>{{1, 2}, {3, 4}})},
        {HostProperty::BoundingRect, std::any(tagRECT{1, 2, 3, 4})}},
       2,
       2,
       1,
       2,
       2,
       true},
  };
  for (const Case& c : cases) {
    FakeHostDocument host;
    host.properties = c.properties;
    WPDFAppDocument document;
    document.SetHost(&host);
    ASSERT_TRUE(document.LoadFromHost()) << c.name;
    EXPECT_EQ(document.GetPageCount(), c.pageCount) << c.name;
    EXPECT_EQ(document.GetFirstPage(), c.firstPage) << c.name;
    EXPECT_EQ(document.GetCurrentPage(), c.currentPage) << c.name;
    EXPECT_EQ(document.GetPageSizes().size(), c.sizes) << c.name;
    EXPECT_EQ(document.GetPageNames().size(), c.names) << c.name;
    EXPECT_EQ(document.HasSelectedPages(), c.hasSelection) << c.name;
  }
}

TEST(WPDFAppDocument, DefaultPageIsUSLetterNamedPage1) {
  FakeHostDocument host;
  WPDFAppDocument document;
  document.SetHost(&host);
  ASSERT_TRUE(document.LoadFromHost());
  // 8.5 * 254000 = 2159000 and 11 * 254000 = 2794000.
  EXPECT_EQ(document.GetPageSizes()[0], (tagSIZE{2159000, 2794000}));
  EXPECT_EQ(document.GetPageNames()[0], u"Page 1");
}

TEST(WPDFAppDocument, WithoutHostNothingChanges) {
  WPDFAppDocument document;
  document.SetPageCount(4);
  EXPECT_FALSE(document.LoadFromHost());
  EXPECT_EQ(document.GetPageCount(), 4);
  EXPECT_THROW(document.GetColorContext(), std::logic_error);
}

TEST(WPDFAppDocument, WrongTypedPropertyThrowsBadCast) {
  FakeHostDocument host;
  // The count must be held as an int. A failed std::any_cast throws bad_any_cast, which derives
  // from bad_cast.
  host.properties[HostProperty::PageCount] = std::any(std::u16string(u"3"));
  WPDFAppDocument document;
  document.SetHost(&host);
  EXPECT_THROW(document.LoadFromHost(), std::bad_cast);

  // Values read before the bad one stay.
  host.properties[HostProperty::PageCount] = std::any(5);
  host.properties[HostProperty::FirstPage] = std::any(2);
  // The type must match exactly, so a vector of long is refused where a vector of int is read. The
  // page count and first page are read before the selection and are not rolled back.
  host.properties[HostProperty::SelectedPages] = std::any(std::vector<long>{1});
  EXPECT_THROW(document.LoadFromHost(), std::bad_cast);
  EXPECT_EQ(document.GetPageCount(), 5);
  EXPECT_EQ(document.GetFirstPage(), 2);
}

TEST(WPDFAppDocument, EmptySelectionKeepsListButClearsFlag) {
  FakeHostDocument host;
  host.properties[HostProperty::PageCount] = std::any(3);
  host.properties[HostProperty::SelectedPages] = std::any(std::vector<int>{});
  WPDFAppDocument document;
  document.SetHost(&host);
  // This earlier selection shows that an empty list from the host resets only the flag; its two
  // entries remain.
  document.SetSelectedPages({2, 0});
  document.SetHasSelectedPages(true);
  ASSERT_TRUE(document.LoadFromHost());
  EXPECT_FALSE(document.HasSelectedPages());
  EXPECT_EQ(document.GetSelectedPageCount(), 2u);
}

}  // namespace
}  // namespace pympdf
