// The object properties a host attaches to objects, groups and symbol
// placements: anchors and bookmarks become named destinations, and outline
// items when the export keeps bookmarks; hyperlink targets become link
// annotations when it keeps hyperlinks. What the handler makes of each
// record, then whole exports as poppler, mupdf, qpdf and pikepdf read them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/WPDFAppDocument.h"
#include "engine/WPDFDocument.h"
#include "host/text/ZuvString.h"
#include "interactive/WPDFLinkAnnot.h"
#include "interactive/WPDFURIAction.h"
#include "pdf/document/WPDFPage.h"
#include "pympdf/EscapeCodes.h"
#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/PdfInspect.h"
#include "support/SettingsDocument.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::kLetter;

constexpr int32_t kInch = 254000;
using ZuvPlatform::ToUtf8;

// Everything the handler made: the destinations by name with their page
// and point, each page's links, and the outline items by level.
std::string Made(const WPDFDocument& document) {
  std::string made;
  if (document.destsNameTree) {
    for (const auto& [name, object] : document.destsNameTree->GetEntries()) {
      const auto& dest = static_cast<const WPDFDest&>(*object);
      made += "dest " + ToUtf8(name) + " p" +
              (dest.page ? std::to_string(dest.page->PageNumber()) : "-") + " " +
              std::to_string(dest.x) + " " + std::to_string(dest.y) + "\n";
    }
  }
  for (size_t n = 1; n < document.pageTree->Kids().size(); ++n) {
    const WPDFPage* page = document.pageTree->Kids()[n].get();
    if (page == nullptr) continue;
    for (const WPDFObject* object : page->Annotations()) {
      const auto& link = static_cast<const WPDFLinkAnnot&>(*object);
      const tagRECT& r = link.Rect();
      made += "link p" + std::to_string(n) + " [" + std::to_string(r.left) + " " +
              std::to_string(r.top) + " " + std::to_string(r.right) + " " +
              std::to_string(r.bottom) + "] " +
              (link.Action() ? "uri " + ToUtf8(link.Action()->URI())
                             : "dest " + ToUtf8(link.Destination())) +
              "\n";
    }
  }
  const std::function<void(const WPDFOutline&)> items = [&](const WPDFOutline& item) {
    for (const auto& child : item.Children()) {
      made += "item " + ToUtf8(child->Title()) + " " + std::to_string(child->Level()) + "\n";
      items(*child);
    }
  };
  if (document.outlineRoot) items(*document.outlineRoot);
  return made;
}

// Pages 1 to count of a Letter host document whose content box has its
// left and bottom at 0, each with its content stream open, as the page
// loop leaves them for the host to draw.
std::shared_ptr<WPDFAppDocument> OpenPages(WPDFDocument& document, uint32_t count) {
  document.documentResources = std::make_unique<WPDFResources>(&document, nullptr);
  document.pageTree =
      std::make_unique<WPDFPageTree>(&document, document.NextObjectNumber(), 0, "WPDFPageTree");
  auto app = std::make_shared<WPDFAppDocument>();
  app->SetBoundingRect({0, kLetter.cy, kLetter.cx, 0});
  for (uint32_t n = 1; n <= count; ++n) {
    WPDFPage* page = document.pageTree->AddPage(
        n, std::make_unique<WPDFPage>(&document, document.NextObjectNumber(), n, app, 1, false));
    EXPECT_TRUE(page->BeginContent());
  }
  return app;
}

TEST(ObjectProperties, WhatTheHandlerMakesOfEachRecord) {
  // One inch right of the box's left, ten inches above its bottom, an inch
  // wide and tall: the link [72 720 144 648], the anchor point 68, 724.
  constexpr tagRECT kObject{kInch, 10 * kInch, 2 * kInch, 9 * kInch};
  constexpr int kNoPage = 0;
  constexpr int kPageWithoutContent = 9;
  struct Call {
    int page;  // current while the record is handled
    const char16_t *target, *anchor, *bookmark;
    int32_t answer;
    tagRECT rect = kObject;
    bool placed = true;  // the record has its rectangle
  };
  struct Case {
    const char* name;
    bool outlines, hyperlinks;
    int version;
    std::vector<Call> calls;
    const char* made;
  };
  using namespace PortResult;
  const Case cases[] = {
      {"anchor, outlines off",
       false,
       true,
       0,
       {{3, nullptr, u"Intro", nullptr, kDone}},
       "dest _PAGE3#Intro p3 68 724\n"},
      {"anchor, outlines on",
       true,
       true,
       0,
       {{3, nullptr, u"Intro", nullptr, kDone}},
       "dest _PAGE3#Intro p3 68 724\nitem Intro 1\n"},
      {"bookmark, outlines on",
       true,
       false,
       0,
       {{2, nullptr, nullptr, u"Legend", kDone}},
       "dest _PAGE2#Legend p2 68 724\nitem Legend 1\n"},
      {"anchor and target, hyperlinks kept",
       false,
       true,
       0,
       {{1, u"http://x.org/", u"Intro", nullptr, kDone}},
       "dest _PAGE1#Intro p1 68 724\nlink p1 [72 720 144 648] uri http://x.org/\n"},
      {"a forward link filled by a later anchor",
       false,
       true,
       0,
       {{2, u"_PAGE5#Intro", nullptr, nullptr, kDone}, {5, nullptr, u"Intro", nullptr, kDone}},
       "dest _PAGE5#Intro p5 68 724\nlink p2 [72 720 144 648] dest _PAGE5#Intro\n"},
      {"a forward link not filled yet",
       false,
       true,
       0,
       {{2, u"_PAGE5#Intro", nullptr, nullptr, kDone}},
       "dest _PAGE5#Intro p2 -1 -1\nlink p2 [72 720 144 648] dest _PAGE5#Intro\n"},
      {"_page5 is an address",
       false,
       true,
       0,
       {{1, u"_page5", nullptr, nullptr, kDone}},
       "link p1 [72 720 144 648] uri _page5\n"},
      {"PDF/A-1b makes nothing", true, true, 5, {{1, u"_PAGE2", u"Intro", u"Legend", kDone}}, ""},
      {"one unit left of the box is 0",
       false,
       true,
       0,
       {{1, u"http://x.org/", u"Edge", nullptr, kDone, {-1, 10 * kInch, kInch, 9 * kInch}}},
       "dest _PAGE1#Edge p1 -4 724\nlink p1 [0 720 72 648] uri http://x.org/\n"},
      {"neither kept", false, false, 0, {{1, u"http://x.org/", u"Intro", u"Legend", kDone}}, ""},
      {"empty texts", true, true, 0, {{1, u"", u"", u"", kDone}}, ""},
      {"no rectangle",
       true,
       true,
       0,
       {{1, u"http://x.org/", u"Intro", u"Legend", kDone, {}, false}},
       ""},
      {"no page being drawn",
       true,
       true,
       0,
       {{kNoPage, u"http://x.org/", u"Intro", nullptr, kFailed}},
       ""},
      {"a page without content",
       true,
       true,
       0,
       {{kPageWithoutContent, u"http://x.org/", u"Intro", nullptr, kFailed}},
       ""},
  };
  for (const Case& c : cases) {
    testing::SettingsDocument fixture;
    fixture.settings().SetOutlines(c.outlines);
    fixture.settings().SetKeepHyperlinks(c.hyperlinks);
    fixture.settings().SetPDFVersion(c.version);
    WPDFDocument& document = fixture.document;
    const auto app = OpenPages(document, 5);
    WPDFPage bare(&document, document.NextObjectNumber(), kPageWithoutContent, app, 1, false);
    for (const Call& call : c.calls) {
      document.currentPage = call.page == kNoPage ? nullptr
                             : call.page == kPageWithoutContent
                                 ? &bare
                                 : document.pageTree->Kids()[call.page].get();
      const HostHyperlink link{call.target, {}, call.anchor};
      const HostBookmark bookmark{call.bookmark, 1};
      OBJECT_PROP record{call.placed ? &call.rect : nullptr,
                         call.target || call.anchor ? &link : nullptr,
                         call.bookmark ? &bookmark : nullptr};
      EXPECT_EQ(document.Escape(PortEscapeCode::kObjectProperties, &record, nullptr), call.answer)
          << c.name;
    }
    EXPECT_EQ(Made(document), c.made) << c.name;
    document.currentPage = nullptr;
  }
}

// The link of a text run goes on as a record of its own: the box of the
// text, its target and its anchor.
TEST(ObjectProperties, APendingTextLinkIsHandedOnWithTheBoxOfItsText) {
  testing::SettingsDocument fixture;
  WPDFDocument& document = fixture.document;
  OpenPages(document, 1);
  document.currentPage = document.pageTree->Kids()[1].get();
  WPDFTextLayout& layout = document.textLayout;
  layout.linkTarget = u"http://x.org/";
  layout.linkAnchor = u"Intro";
  layout.pendingLinkRect = {kInch, 10 * kInch, 2 * kInch, 9 * kInch};
  EXPECT_TRUE(document.FlushPendingLink());
  EXPECT_EQ(Made(document),
            "dest _PAGE1#Intro p1 68 724\nlink p1 [72 720 144 648] uri http://x.org/\n"
            "item Intro 1\n");
  document.currentPage = nullptr;
}

// A cancelled run makes nothing more, whichever escape hands the record on.
TEST(ObjectProperties, ACancelledRunAnswersFailure) {
  testing::SettingsDocument fixture;
  WPDFDocument& document = fixture.document;
  document.cancelled = true;
  const HostHyperlink link{u"http://x.org/", {}, u"Intro"};
  const tagRECT rect{kInch, 2 * kInch, 2 * kInch, kInch};
  const OBJECT_PROP record{&rect, &link, nullptr};
  EXPECT_FALSE(document.HandleObjectProperties(&record));
  EXPECT_FALSE(document.HandleObjectProperties(nullptr));
  EXPECT_EQ(document.Escape(PortEscapeCode::kObjectProperties, const_cast<OBJECT_PROP*>(&record),
                            nullptr),
            PortResult::kFailed);
  EXPECT_EQ(document.destsNameTree, nullptr);
}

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

// What pikepdf reads of every link: its page and object number, the page
// and point its /Dest resolves to through the catalog's name tree, or its
// action with the exact address.
constexpr const char* kLinksScript = R"(
import sys, pikepdf
pdf = pikepdf.open(sys.argv[1])
dests = pikepdf.NameTree(pdf.Root.Names.Dests)
pages = [p.obj.objgen for p in pdf.pages]
for n, page in enumerate(pdf.pages, 1):
    for annot in page.obj.get('/Annots', []):
        print('page', n, 'link', annot.objgen[0], str(annot.Subtype))
        if '/Dest' in annot:
            name = str(annot.Dest)
            d = dests[name].D
            print('  dest', name, 'page', pages.index(d[0].objgen) + 1, 'at', int(d[2]), int(d[3]))
        if '/A' in annot:
            print('  action', str(annot.A.S), bytes(annot.A.URI).decode('latin-1'))
)";

std::string DescribeLinks(const std::filesystem::path& pdf, const std::filesystem::path& dir) {
  const auto script = dir / "links.py";
  testing::WriteFileBytes(script, kLinksScript);
  // The system's interpreter, which has the distribution's pikepdf.
  const auto run =
      testing::RunCommand("/usr/bin/python3 " + testing::Quote(script) + " " + testing::Quote(pdf));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return run.output;
}

// Three pages with bookmarks and hyperlinks kept: on page 1 a link to the
// anchor Intro, which only page 3 draws; on page 2 a link to a web
// address; on page 3 the anchor, 1 inch right of and 10 inches above the
// lower left corner. Plain, and under AES-256 once qpdf has decrypted it.
TEST(ObjectProperties, LinksToAnAnchorAheadAndToTheWebAsReadersFollowThem) {
  for (const bool encrypted : {false, true}) {
    const char* mode = encrypted ? "AES-256" : "plain";
    ExportFixture fixture;
    fixture.settings().SetOutlines(true);
    fixture.settings().SetKeepHyperlinks(true);
    if (encrypted) {
      fixture.settings().SetEncryptionType(3);
      fixture.settings().SetOpenPassword(u"user");
    }
    fixture.AddDocument({kLetter, kLetter, kLetter});
    const int32_t left = -kLetter.cx / 2, bottom = -kLetter.cy / 2;
    const tagRECT rect{left + kInch, bottom + 10 * kInch, left + 2 * kInch, bottom + 9 * kInch};
    fixture.calls.drawPage = [&](void* port, int32_t page) {
      const PortDriver driver(port);
      const HostHyperlink links[] = {{u"_PAGE3#Intro", {}, nullptr},
                                     {u"http://x.org/a(b)", {}, nullptr},
                                     {nullptr, {}, u"Intro"}};
      EXPECT_EQ(driver.ObjectProperties({&rect, &links[page - 1], nullptr}), PortResult::kDone)
          << mode << " page " << page;
    };
    ASSERT_TRUE(fixture.Export()) << mode;
    std::filesystem::path pdf = fixture.output();
    if (encrypted) {
      pdf = fixture.dir / "decrypted.pdf";
      ASSERT_EQ(testing::RunCommand("qpdf --password=user --decrypt " +
                                    testing::Quote(fixture.output()) + " " + testing::Quote(pdf))
                    .exitCode,
                0);
    } else {
      EXPECT_TRUE(testing::QpdfCheckClean(pdf));
    }

    const std::string dests =
        testing::Squeezed(testing::RunCommand("pdfinfo -dests " + testing::Quote(pdf)).output);
    for (const char* line :
         {" 1 [ XYZ -4 796 null ] \"_PAGE1\"", " 2 [ XYZ -4 796 null ] \"_PAGE2\"",
          " 3 [ XYZ -4 796 null ] \"_PAGE3\"", " 3 [ XYZ 68 724 null ] \"_PAGE3#Intro\""})
      EXPECT_NE(dests.find(line), std::string::npos) << mode << ": " << line << "\n" << dests;

    const std::string links = DescribeLinks(pdf, fixture.dir.path());
    EXPECT_NE(links.find("  dest _PAGE3#Intro page 3 at 68 724\n"), std::string::npos)
        << mode << "\n"
        << links;
    EXPECT_NE(links.find("page 2 link"), std::string::npos) << links;
    EXPECT_NE(links.find("  action /URI http://x.org/a(b)\n"), std::string::npos) << mode << "\n"
                                                                                  << links;

    const size_t at = links.find("page 1 link ") + 12;
    const std::string number = links.substr(at, links.find(' ', at) - at);
    const std::string shown =
        testing::RunCommand("mutool show " + testing::Quote(pdf) + " " + number).output;
    for (const char* entry : {"/Subtype /Link", "/Border [ 0 0 0 ]", "/H /N"})
      EXPECT_NE(shown.find(entry), std::string::npos) << mode << ": " << entry << "\n" << shown;
  }
}

// Links whose place never came: one into an exported page goes to that
// page's top left corner; one to a page not exported, or to no page at all,
// leaves the name tree, and the link does nothing rather than jump to its
// own page.
TEST(ObjectProperties, LinksWhosePlaceNeverCame) {
  ExportFixture fixture;
  fixture.AddDocument({kLetter, kLetter, kLetter});
  const tagRECT rect{0, kInch, kInch, 0};
  fixture.calls.drawPage = [&](void* port, int32_t page) {
    if (page != 1) return;
    for (const char16_t* target :
         {u"_PAGE3#Missing", u"_PAGE2", u"_PAGE7#Gone", u"_PAGE35", u"_PAGE03", u"_PAGE"}) {
      const HostHyperlink link{target, {}, nullptr};
      EXPECT_EQ(PortDriver(port).ObjectProperties({&rect, &link, nullptr}), PortResult::kDone);
    }
  };
  ASSERT_TRUE(fixture.Export());
  EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
  const std::string dests = testing::Squeezed(fixture.PdfInfo("-dests"));
  EXPECT_NE(dests.find(" 3 [ XYZ -4 796 null ] \"_PAGE3#Missing\""), std::string::npos) << dests;
  EXPECT_NE(dests.find(" 2 [ XYZ -4 796 null ] \"_PAGE2\""), std::string::npos) << dests;
  for (const char* gone : {"Gone", "\"_PAGE35\"", "\"_PAGE03\"", "\"_PAGE\"", "XYZ -1"})
    EXPECT_EQ(dests.find(gone), std::string::npos) << gone << "\n" << dests;
}

}  // namespace
}  // namespace pympdf
