/*
 * Checks how a font resource gets its name, finds its face, is compared with others and is shared.
 * The first tests are tables run on the name functions and on resources built directly, with no
 * collection behind them. The later ones ask a page's collection for fonts, which the document's
 * collection makes and owns while both list them. The object number ties the steps together:
 * AssignName draws it from the document's counter, a name outside the standard set is built from
 * it, and the finished font carries it.
 */
#include "fonts/WPDFFontResource.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fonts/WPDFFont.h"
#include "host/fonts/FontStyle.h"
#include "host/text/ZuvString.h"
#include "pdf/document/WPDFProcSetResource.h"
#include "pdf/document/WPDFResources.h"
#include "support/TestContext.h"
#include "support/TestFonts.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using Category = WPDFResources::Category;

// A char stream takes no UTF-16 text, so names are converted for the failure messages as well as
// for the comparisons.
std::string Utf8(std::u16string_view text) { return ZuvPlatform::ToUtf8(text); }

// Family and style are found independently of each other. The family ends at the first dash, yet a
// style behind a second dash still counts, so Helvetica-Narrow-Bold gives Helvetica and bold.
TEST(FontResource, StandardNamesSplitIntoFamilyAndStyle) {
  const struct {
    std::u16string_view name;
    std::u16string_view family;
    uint32_t style;
  } cases[] = {
      {u"Helvetica-BoldOblique", u"Helvetica", FontStyle::kBoldItalic},
      {u"Times-BoldItalic", u"Times", FontStyle::kBoldItalic},
      {u"Courier-Bold", u"Courier", FontStyle::kBold},
      {u"Times-Italic", u"Times", FontStyle::kItalic},
      {u"Helvetica-Oblique", u"Helvetica", FontStyle::kItalic},
      {u"Courier", u"Courier", FontStyle::kNormal},
      {u"Times-Roman", u"Times", FontStyle::kNormal},
      // A suffix that names no style, and one split at its first dash only.
      {u"Helvetica-Narrow", u"Helvetica", FontStyle::kNormal},
      {u"Helvetica-Narrow-Bold", u"Helvetica", FontStyle::kBold},
      // Case counts.
      {u"Times-bold", u"Times", FontStyle::kNormal},
  };
  for (const auto& c : cases) {
    const auto parts = WPDFFontResource::SplitStandardName(c.name);
    EXPECT_EQ(Utf8(parts.family), Utf8(c.family)) << Utf8(c.name);
    EXPECT_EQ(parts.style, c.style) << Utf8(c.name);
  }
}

// This is not an exact reverse of the split: plain Times becomes Times-Roman, Symbol and
// ZapfDingbats keep their one name under a bold or italic style, and an unknown family gives an
// empty name. In the numeric rows, 32768 is bit 15 and 128 is bit 7, odd positions that slant,
// while 16384 is bit 14 and does not.
TEST(FontResource, StandardFamiliesHaveAStandardNamePerStyle) {
  const struct {
    std::u16string_view family;
    uint32_t style;
    std::u16string_view name;
  } cases[] = {
      {u"Helvetica", FontStyle::kBoldItalic, u"Helvetica-BoldOblique"},
      {u"Helvetica", FontStyle::kBold, u"Helvetica-Bold"},
      {u"Helvetica", FontStyle::kItalic, u"Helvetica-Oblique"},
      {u"Helvetica", FontStyle::kNormal, u"Helvetica"},
      {u"Courier", FontStyle::kBoldItalic, u"Courier-BoldOblique"},
      {u"Courier", FontStyle::kNormal, u"Courier"},
      {u"Times", FontStyle::kBold, u"Times-Bold"},
      {u"Times", FontStyle::kItalic, u"Times-Italic"},
      {u"Times", FontStyle::kNormal, u"Times-Roman"},
      {u"Symbol", FontStyle::kBold, u"Symbol"},
      {u"ZapfDingbats", FontStyle::kItalic, u"ZapfDingbats"},
      // From 16384 up a style is no weight; an odd bit still slants it.
      {u"Times", 16384, u"Times-Roman"},
      {u"Times", 32768, u"Times-Italic"},
      {u"Times", 16384 | 128, u"Times-Italic"},
      // Only the five families, spelled exactly.
      {u"times", FontStyle::kNormal, u""},
      {u"Times New Roman", FontStyle::kNormal, u""},
      {u"DejaVu Sans", FontStyle::kBold, u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8(GetStandardFontName(c.family, c.style)), Utf8(c.name))
        << Utf8(c.family) << " " << c.style;
}

TEST(FontResource, StandardFontsHaveFixedNamesAndOthersTheirFontsNumber) {
  const struct {
    std::u16string_view baseFontName;
    std::string name;
  } cases[] = {
      {u"Helvetica", "/Helv"},
      {u"Helvetica-Bold", "/HeBo"},
      {u"Helvetica-Oblique", "/HeOb"},
      {u"Helvetica-BoldOblique", "/HeBO"},
      {u"Courier", "/Cour"},
      {u"Courier-Bold", "/CoBo"},
      {u"Courier-Oblique", "/CoOb"},
      {u"Courier-BoldOblique", "/CoBO"},
      {u"Times-Roman", "/TiRo"},
      {u"Times-Bold", "/TiBo"},
      {u"Times-Italic", "/TiIt"},
      {u"Times-BoldItalic", "/TiBI"},
      {u"Symbol", "/Symb"},
      {u"ZapfDingbats", "/ZaDb"},
      // Not one of the fourteen: named by the number, as a face is.
      {u"Helvetica-Narrow", "/F8"},
      {u"helvetica", "/F8"},
      {u"", "/F8"},
  };
  for (const auto& c : cases) {
    testing::TestContext document;
    // The next number drawn is 8, hence /F8 for the names outside the standard set.
    document.lastObjectNumber = 7;
    // Face 3 and the style play no part in the result: the name comes from the base font name or
    // from the counter.
    WPDFFontResource resource(&document, c.baseFontName, 3, FontStyle::kNormal);
    resource.AssignName();
    EXPECT_EQ(Utf8(resource.Name()), c.name) << Utf8(c.baseFontName);
    // The number is reserved for the font object either way, once.
    EXPECT_EQ(resource.FontObjectNumber(), 8u);
    // A second call must keep the number already drawn. Drawing 9 here would part the resource
    // from the number its name and its font object are based on.
    resource.AssignName();
    EXPECT_EQ(document.lastObjectNumber, 8u);
  }
}

// The relation is not transitive. A nameless resource with face 1 matches a Times-Roman and a
// Times-Bold of that face and style, though these two differ, so which entry a search meets first
// can matter.
TEST(FontResource, SameStandardNameOrElseSameFaceAndStyleIsTheSameFont) {
  // Declared before the table because its resources are given a pointer to this context; it is
  // therefore destroyed after them.
  testing::TestContext document;
  const struct {
    WPDFFontResource a;
    WPDFFontResource b;
    bool same;
  } cases[] = {
      // Equal names win over the faces they resolved to.
      {{&document, u"Times-Roman", 1, FontStyle::kNormal},
       {&document, u"Times-Roman", 2, FontStyle::kBold},
       true},
      {{&document, u"Times-Roman", 1, FontStyle::kNormal},
       {&document, u"Times-Bold", 1, FontStyle::kNormal},
       false},
      // With a name missing on either side, face and style decide.
      {{&document, u"", 1, FontStyle::kNormal},
       {&document, u"Times-Roman", 1, FontStyle::kNormal},
       true},
      {{&document, u"", 1, FontStyle::kNormal}, {&document, u"", 1, FontStyle::kNormal}, true},
      {{&document, u"", 1, FontStyle::kNormal}, {&document, u"", 1, FontStyle::kBold}, false},
      {{&document, u"", 1, FontStyle::kNormal}, {&document, u"", 2, FontStyle::kNormal}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.IsSameKind(c.b), c.same)
        << Utf8(c.a.BaseFontName()) << " " << c.a.Face() << " / " << Utf8(c.b.BaseFontName());
    // The answer must not depend on which side is the request and which the stored entry.
    EXPECT_EQ(c.b.IsSameKind(c.a), c.same);
  }
  // The comparison accepts a resource of another type, so it has to tell the types apart before it
  // looks at names or faces.
  const WPDFFontResource font(&document, u"", -1, 0);
  EXPECT_FALSE(font.IsSameKind(WPDFProcSetResource(&document, u"/Text")));
}

TEST(FontResource, StandardNamesFindOnlyAFaceOfTheirOwnFamily) {
  testing::TestFonts fonts;
  const int32_t dejaVu = testing::FaceOf(u"DejaVu Sans");
  // Without this stop a missing font would make the expected face kNoFace, and the DejaVu rows
  // could pass without any face being found.
  ASSERT_NE(dejaVu, WPDFFontResource::kNoFace);
  const struct {
    std::u16string_view name;
    int32_t face;
    uint32_t style;
  } cases[] = {
      // fontconfig offers Nimbus Sans for Helvetica and a face for any
      // name; neither is the family asked for.
      {u"Helvetica-BoldOblique", WPDFFontResource::kNoFace, FontStyle::kBoldItalic},
      {u"Times-Italic", WPDFFontResource::kNoFace, FontStyle::kItalic},
      {u"Courier", WPDFFontResource::kNoFace, FontStyle::kNormal},
      {u"Helvetica-Narrow", WPDFFontResource::kNoFace, FontStyle::kNormal},
      {u"NoSuchFamily-Bold", WPDFFontResource::kNoFace, FontStyle::kBold},
      {u"DejaVu Sans", dejaVu, FontStyle::kNormal},
      {u"DejaVu Sans-BoldOblique", dejaVu, FontStyle::kBoldItalic},
  };
  testing::TestContext document;
  for (const auto& c : cases) {
    // Face 7 and style 0 are only starting values. ResolveFace replaces the face even when it
    // finds none, and it takes the style from the name either way: Helvetica-BoldOblique ends with
    // kNoFace but bold italic.
    WPDFFontResource resource(&document, c.name, 7, 0);
    resource.ResolveFace();
    EXPECT_EQ(resource.Face(), c.face) << Utf8(c.name);
    EXPECT_EQ(resource.Style(), c.style) << Utf8(c.name);
  }
}

// Keeps the order of the collection, so comparing the result also checks the order of the entries.
std::vector<std::string> Names(std::span<WPDFResource* const> resources) {
  std::vector<std::string> names;
  for (const WPDFResource* resource : resources) names.push_back(Utf8(resource->Name()));
  return names;
}

// The document's collection makes and owns each font once; a page lists
// what it asked for, with the procedure set for text.
TEST(FontResource, CollectionsShareOneFontPerFaceAndStyleOrStandardName) {
  testing::TestFonts fonts;
  testing::TestContext document;
  // The context owns this collection and the reference only borrows it. It has no parent, while
  // the page below names it as its own.
  WPDFResources& documentLevel =
      *(document.documentResources = std::make_unique<WPDFResources>(&document, nullptr));
  WPDFResources page(&document, &documentLevel);
  const int32_t dejaVu = testing::FaceOf(u"DejaVu Sans");

  WPDFFontResource* sans = page.AddFont(dejaVu, FontStyle::kNormal);
  ASSERT_NE(sans, nullptr);
  // The same face and style must give back the very same object, not an equal copy.
  EXPECT_EQ(page.AddFont(dejaVu, FontStyle::kNormal), sans);
  WPDFFontResource* bold = page.AddFont(dejaVu, FontStyle::kBold);
  EXPECT_NE(bold, sans);
  // The test above resolves this name to no face, yet a standard font can still be made from the
  // name.
  WPDFFontResource* helvetica = page.AddFontByName(u"Helvetica");
  ASSERT_NE(helvetica, nullptr);
  EXPECT_EQ(page.AddFontByName(u"Helvetica"), helvetica);
  EXPECT_EQ(Utf8(helvetica->Name()), "/Helv");
  EXPECT_EQ(Utf8(sans->Name()), "/F" + std::to_string(sans->FontObjectNumber()));
  ASSERT_NE(sans->Font(), nullptr);
  // The number in the resource and the one on the font object must agree, or references to the
  // font would lead elsewhere.
  EXPECT_EQ(sans->Font()->ObjectNumber(), sans->FontObjectNumber());

  // Five requests leave three entries, in the order of first request; the repeated ones add
  // nothing.
  const std::vector<std::string> listed = {Utf8(sans->Name()), Utf8(bold->Name()), "/Helv"};
  EXPECT_EQ(Names(page.Resources(Category::Fonts)), listed);
  EXPECT_EQ(Names(documentLevel.Resources(Category::Fonts)), listed);
  // The three fonts are listed by the page but not owned by it, so they can outlive it.
  EXPECT_EQ(page.OwnedResources().size(), 1u);  // its procedure set only
  EXPECT_EQ(Names(page.Resources(Category::ProcSets)), std::vector<std::string>{"/Text"});
  EXPECT_EQ(Names(documentLevel.Resources(Category::ProcSets)), std::vector<std::string>{"/Text"});
}

// A font that cannot be made leaves nothing behind: no entry that would
// fail the writing of the document's objects, no procedure set.
TEST(FontResource, AFontThatCannotBeMadeIsTakenOut) {
  testing::TestFonts fonts;
  testing::TestContext document;
  document.documentResources = std::make_unique<WPDFResources>(&document, nullptr);
  WPDFResources page(&document, document.documentResources.get());
  EXPECT_EQ(page.AddFont(99999, FontStyle::kNormal), nullptr);
  EXPECT_EQ(page.AddFontByName(u""), nullptr);
  // Both levels are checked, as a failed request could leave an entry in the page's list, the
  // document's list or among the owned objects.
  for (const WPDFResources* resources : {&page, document.documentResources.get()}) {
    EXPECT_TRUE(resources->Resources(Category::Fonts).empty());
    EXPECT_TRUE(resources->Resources(Category::ProcSets).empty());
    EXPECT_TRUE(resources->OwnedResources().empty());
  }
}

// A linearized file has every object written in its own order later: the
// resource writes no font, and a composite font none of what it owns.
TEST(FontResource, LinearizingLeavesTheFontsObjectsToTheLinearizedOrder) {
  testing::TestFonts fonts;
  testing::TestContext document;
  document.settings->SetLinearize(true);
  WPDFFontResource resource(&document, u"", testing::FaceOf(u"DejaVu Sans"), FontStyle::kNormal);
  // The number has to be reserved before the font is created, since the font object is written
  // under it.
  resource.AssignName();
  ASSERT_TRUE(resource.CreateObject());
  bool ok = false;
  // Empty output alone could also mean a failed write, so the success flag is checked with it.
  EXPECT_EQ(testing::WrittenBytes([&](WPDFFile* file) { return resource.WriteObject(file); }, &ok),
            "");
  EXPECT_TRUE(ok);
  const testing::Written font = testing::WriteObject(*resource.Font());
  EXPECT_TRUE(font.ok);
  // The first and the last match coincide only when no second object header follows, which would
  // show a descendant font or descriptor written along.
  EXPECT_EQ(font.bytes.find(" 0 obj"), font.bytes.rfind(" 0 obj")) << font.bytes;
  EXPECT_TRUE(font.bytes.ends_with(">>\r\nendobj\r\n")) << font.bytes;
}

}  // namespace
}  // namespace pympdf
