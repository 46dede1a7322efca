// Symbols, viewports and groups sent through the port's escapes as a host
// sends them, exported through the public API and judged by qpdf and by
// two independent renderers.

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/HostDrawing.h"
#include "support/PdfInspect.h"
#include "support/RenderedPage.h"

namespace pympdf {
namespace {

using testing::Filled;
using testing::In;
using testing::kBlue;
using testing::kBluePixel;
using testing::kGreen;
using testing::kGreenPixel;
using testing::kInch;
using testing::kRed;
using testing::kRedPixel;
using testing::kWhite;
using testing::Near;
using testing::RenderedPage;
using testing::Rgb;
using testing::Square;

// A colour a page must show at a point given in inches from the centre of
// the 4 by 3 inch page, y up.
struct Probe {
  const char* where;
  double x, y;
  Rgb color;
};

// Exports 4 by 3 inch pages, host coordinates centred, as draw draws each
// (given its page number); qpdf must find the file clean and every content
// stream balanced, and poppler and mupdf must render each page without
// complaint and show its probes. Answers the output for further checks.
std::filesystem::path ExpectPages(testing::ExportFixture& fixture,
                                  const std::function<void(const PortDriver&, int32_t)>& draw,
                                  const std::vector<std::vector<Probe>>& probes) {
  fixture.AddDocument(std::vector<tagSIZE>(probes.size(), {4 * kInch, 3 * kInch}));
  fixture.KeepColoursAsDrawn();
  fixture.calls.drawPage = [&](void* port, int32_t page) {
    const PortDriver driver(port);
    EXPECT_TRUE(driver.IsOpen());
    draw(driver, page);
  };
  EXPECT_TRUE(fixture.Export());
  EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
  EXPECT_TRUE(testing::ContentStreamsBalanced(fixture.output()));
  for (size_t page = 0; page < probes.size(); ++page) {
    const int number = static_cast<int>(page) + 1;
    for (const auto& [reader, rendered] :
         {std::pair{"pdftoppm",
                    RenderedPage::Poppler(fixture.output(), 72, fixture.dir.path(), number)},
          std::pair{"mutool",
                    RenderedPage::MuPDF(fixture.output(), 72, fixture.dir.path(), number)}}) {
      EXPECT_EQ(rendered.Complaints(), "") << reader;
      EXPECT_EQ(rendered.Width(), 288) << reader;
      for (const Probe& p : probes[page]) {
        const int x = static_cast<int>((p.x + 2.0) * 72), y = static_cast<int>((1.5 - p.y) * 72);
        EXPECT_TRUE(Near(rendered.At(x, y), p.color))
            << reader << ", page " << number << ", " << p.where << ": "
            << testing::Describe(rendered.At(x, y));
      }
    }
  }
  return fixture.output();
}

// The symbol's box: one inch wide and half an inch high, centred at
// (-1, 1); its left half red, its right half blue.
const tagRECT kSymbolBox{In(-1.5), In(1.25), In(-0.5), In(0.75)};

void DefineSymbol(const PortDriver& port, int32_t id) {
  ASSERT_EQ(port.BeginSymbol(id, kSymbolBox), PortResult::kDone);
  EXPECT_EQ(port.DrawPolycurve(Filled(kRed), Square(-1.5, 1.25, -1.0, 0.75)), PortResult::kDone);
  EXPECT_EQ(port.DrawPolycurve(Filled(kBlue), Square(-1.0, 1.25, -0.5, 0.75)), PortResult::kDone);
  ASSERT_EQ(port.EndSymbol(), PortResult::kDone);
}

TEST(EscapeRender, SymbolDefinedOnceLandsWhereEachPlacementPutsIt) {
  // Turned a quarter anticlockwise about the box's centre and moved two
  // inches right and one down; then one and a half times as large about
  // the centre, not moved.
  const MATRIX turned{{0, -1, In(2.0), 1, 0, In(-1.0)}};
  const MATRIX scaled{{1.5, 0, 0, 0, 1.5, 0}};
  testing::ExportFixture fixture;
  const auto output =
      ExpectPages(fixture,
                  [&](const PortDriver& port, int32_t page) {
                    if (page == 1) DefineSymbol(port, 7);
                    const MATRIX* matrices[] = {nullptr, &turned, &scaled};
                    EXPECT_EQ(port.PlaceSymbol(7, matrices[page - 1]), PortResult::kDone);
                    EXPECT_EQ(port.EndPlacement(), PortResult::kDone);
                  },
                  {{
                       {"the red half where it was drawn", -1.25, 1.0, kRedPixel},
                       {"the blue half where it was drawn", -0.75, 1.0, kBluePixel},
                       {"left of the box", -1.6, 1.0, kWhite},
                       {"below the box", -1.0, 0.65, kWhite},
                   },
                   {
                       {"the red half, turned below the new centre", 1.0, -0.25, kRedPixel},
                       {"the blue half, turned above it", 1.0, 0.25, kBluePixel},
                       {"beside the turned symbol", 0.6, 0.0, kWhite},
                       {"where the symbol was drawn", -1.0, 1.0, kWhite},
                   },
                   {
                       {"the red half grown beyond the box's left", -1.6, 1.0, kRedPixel},
                       {"the red half grown beyond the box's top", -1.2, 1.33, kRedPixel},
                       {"the blue half grown beyond the box's right", -0.4, 1.0, kBluePixel},
                       {"beyond the grown symbol", -1.9, 1.0, kWhite},
                       {"beyond the grown symbol's right", -0.1, 1.0, kWhite},
                   }});

  // One form object, named on each of the three pages.
  const std::map<uint32_t, std::string> objects = testing::QpdfObjects(output);
  std::vector<uint32_t> forms;
  for (const auto& [number, json] : objects)
    if (json.find(R"("/Subtype": "/Form")") != std::string::npos) forms.push_back(number);
  ASSERT_EQ(forms.size(), 1u);
  const std::regex named("\"/Fm\\d+\": \"" + std::to_string(forms[0]) + " 0 R\"");
  int pagesNamingIt = 0;
  for (const auto& [number, json] : objects) {
    if (json.find(R"("/Type": "/Page")") == std::string::npos) continue;
    EXPECT_TRUE(std::regex_search(json, named)) << "page object " << number;
    ++pagesNamingIt;
  }
  EXPECT_EQ(pagesNamingIt, 3);
}

TEST(EscapeRender, ViewportShowsTheSourceRectangleInTheDestination) {
  testing::ExportFixture fixture;
  ExpectPages(fixture,
              [](const PortDriver& port, int32_t) {
                // The source, one inch square, is shown one and a half times as
                // large with its lower left corner at (0, -0.25).
                EXPECT_EQ(port.Viewport({In(-1.5), In(1.0), In(-0.5), In(0.0)},
                                        {In(0.0), In(1.25), In(1.5), In(-0.25)}),
                          PortResult::kDone);
                EXPECT_EQ(port.DrawPolycurve(Filled(kRed), Square(-1.5, 1.0, -1.0, 0.0)),
                          PortResult::kDone);
                EXPECT_EQ(port.DrawPolycurve(Filled(kBlue), Square(-1.0, 1.0, -0.5, 0.0)),
                          PortResult::kDone);
                EXPECT_EQ(port.EndViewport(), PortResult::kDone);
                EXPECT_EQ(port.DrawPolycurve(Filled(kGreen), Square(-1.5, -0.5, -1.0, -1.2)),
                          PortResult::kDone);
              },
              {{
                  {"the red half in the destination", 0.4, 0.5, kRedPixel},
                  {"the red half near the destination's top", 0.1, 1.15, kRedPixel},
                  {"the blue half in the destination", 1.1, 0.5, kBluePixel},
                  {"beyond the destination", 1.6, 0.5, kWhite},
                  {"where the source lies", -1.2, 0.5, kWhite},
                  {"the square drawn after the viewport, where drawn", -1.25, -0.85, kGreenPixel},
              }});
}

// A host that leaves a symbol definition, groups and a viewport open at
// the end of a page: the page closes them, the symbol it was defining can
// still be placed on the next page, and every stream stays balanced.
TEST(EscapeRender, WhatTheHostLeavesOpenEndsWithThePage) {
  testing::ExportFixture fixture;
  ExpectPages(
      fixture,
      [](const PortDriver& port, int32_t page) {
        if (page == 2) {
          EXPECT_EQ(port.PlaceSymbol(3), PortResult::kDone);
          EXPECT_EQ(port.EndPlacement(), PortResult::kDone);
          EXPECT_EQ(port.DrawPolycurve(Filled(kGreen), Square(0.5, -0.5, 1.0, -1.0)),
                    PortResult::kDone);
          return;
        }
        EXPECT_EQ(port.BeginGroup(), PortResult::kDone);
        EXPECT_EQ(port.PushClipRect({In(-1.9), In(1.4), In(1.9), In(-1.4)}), PortResult::kDone);
        EXPECT_EQ(port.BeginSymbol(3, kSymbolBox), PortResult::kDone);
        EXPECT_EQ(port.BeginGroup(), PortResult::kDone);
        EXPECT_EQ(port.DrawPolycurve(Filled(kRed), Square(-1.5, 1.25, -0.5, 0.75)),
                  PortResult::kDone);
        EXPECT_EQ(port.Viewport(kSymbolBox, kSymbolBox), PortResult::kDone);
      },
      {{{"the unfinished symbol is not on the page", -1.0, 1.0, kWhite}},
       {{"the symbol placed on the next page", -1.0, 1.0, kRedPixel},
        {"drawn after the placement", 0.75, -0.75, kGreenPixel}}});
}

}  // namespace
}  // namespace pympdf
