#include "fonts/WPDFFontResource.h"

#include <gtest/gtest.h>

#include <string>

#include "host/fonts/FontStyle.h"
#include "host/text/ZuvString.h"
#include "pdf/document/WPDFProcSetResource.h"
#include "pdf/document/WPDFResources.h"
#include "support/TestContext.h"

namespace pympdf {
namespace {

using Category = WPDFResources::Category;

std::string Utf8(std::u16string_view text) { return ZuvPlatform::ToUtf8(text); }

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
      {u"Helvetica", "/Helv"},         {u"Helvetica-Bold", "/HeBo"},
      {u"Helvetica-Oblique", "/HeOb"}, {u"Helvetica-BoldOblique", "/HeBO"},
      {u"Courier", "/Cour"},           {u"Courier-Bold", "/CoBo"},
      {u"Courier-Oblique", "/CoOb"},   {u"Courier-BoldOblique", "/CoBO"},
      {u"Times-Roman", "/TiRo"},       {u"Times-Bold", "/TiBo"},
      {u"Times-Italic", "/TiIt"},      {u"Times-BoldItalic", "/TiBI"},
      {u"Symbol", "/Symb"},            {u"ZapfDingbats", "/ZaDb"},
      // Not one of the fourteen: named by the number, as a face is.
      {u"Helvetica-Narrow", "/F8"},    {u"helvetica", "/F8"},
      {u"", "/F8"},
  };
  for (const auto& c : cases) {
    testing::TestContext document;
    document.lastObjectNumber = 7;
    WPDFFontResource resource(&document, c.baseFontName, 3, FontStyle::kNormal);
    resource.AssignName();
    EXPECT_EQ(Utf8(resource.Name()), c.name) << Utf8(c.baseFontName);
    // The number is reserved for the font object either way, once.
    EXPECT_EQ(resource.FontObjectNumber(), 8u);
    resource.AssignName();
    EXPECT_EQ(document.lastObjectNumber, 8u);
  }
}

TEST(FontResource, SameStandardNameOrElseSameFaceAndStyleIsTheSameFont) {
  testing::TestContext document;
  const struct {
    WPDFFontResource a;
    WPDFFontResource b;
    bool same;
  } cases[] = {
      // Equal names win over the faces they resolved to.
      {{&document, u"Times-Roman", 1, FontStyle::kNormal}, {&document, u"Times-Roman", 2, FontStyle::kBold}, true},
      {{&document, u"Times-Roman", 1, FontStyle::kNormal}, {&document, u"Times-Bold", 1, FontStyle::kNormal}, false},
      // With a name missing on either side, face and style decide.
      {{&document, u"", 1, FontStyle::kNormal}, {&document, u"Times-Roman", 1, FontStyle::kNormal}, true},
      {{&document, u"", 1, FontStyle::kNormal}, {&document, u"", 1, FontStyle::kNormal}, true},
      {{&document, u"", 1, FontStyle::kNormal}, {&document, u"", 1, FontStyle::kBold}, false},
      {{&document, u"", 1, FontStyle::kNormal}, {&document, u"", 2, FontStyle::kNormal}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.IsSameKind(c.b), c.same)
        << Utf8(c.a.BaseFontName()) << " " << c.a.Face() << " / " << Utf8(c.b.BaseFontName());
    EXPECT_EQ(c.b.IsSameKind(c.a), c.same);
  }
  const WPDFFontResource font(&document, u"", -1, 0);
  EXPECT_FALSE(font.IsSameKind(WPDFProcSetResource(&document, u"/Text")));
}

}  // namespace
}  // namespace pympdf
