// Tiling patterns exported through the public API and judged by readers:
// a vector tile the host draws, repeated where three readers put it; a
// two-colour bitmap; text after a pattern fill; patterns inside tiles;
// and an encrypted file of them.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "host/text/ZuvString.h"
#include "pympdf/IPDFSettings.h"
#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"
#include "support/HostDrawing.h"
#include "support/HostTextDrawing.h"
#include "support/PdfInspect.h"
#include "support/RenderedPage.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using testing::Filled;
using testing::In;
using testing::kInch;
using testing::kRed;
using testing::kRedPixel;
using testing::kWhite;
using testing::Near;
using testing::RenderedPage;
using testing::Rgb;
using testing::Square;

// The tile: a red half-inch square at the lower left of a one-inch cell.
int32_t DrawRedSquare(void* port, void*) {
  return PortDriver(port).DrawPolycurve(Filled(kRed), Square(0, 0.5, 0.5, 0)) ==
                 PortResult::kDone
             ? 1
             : 0;
}

struct VectorFill {
  explicit VectorFill(RUV_TILE::DrawTile draw = &DrawRedSquare) {
    tile.width = tile.height = kInch;
    tile.cell = {0, kInch, kInch, 0};
    tile.callback = draw;
    pattern.tile = &tile;
    fill.type = RUV_FILL::kVectorPattern;
    fill.pattern = &pattern;
  }
  RUV_TILE tile;
  RUV_PATTERNFILL pattern;
  RUV_FILL fill;
};

// A square of the page, its edges in inches from the centre, with the
// fill, bounded by itself.
int32_t FillSquare(const PortDriver& port, const RUV_FILL& fill, double left, double top,
                   double right, double bottom) {
  const tagRECT bounds{In(left), In(top), In(right), In(bottom)};
  return port.DrawPolycurve(Filled(fill), Square(left, top, right, bottom), &bounds);
}

// A 4 by 4 inch page drawn by draw; the file must be clean in qpdf.
struct Exported {
  explicit Exported(const std::function<void(const PortDriver&)>& draw,
                    const std::function<void(testing::ExportFixture&)>& set = {}) {
    fixture.AddDocument({{4 * kInch, 4 * kInch}});
    fixture.KeepColoursAsDrawn();
    if (set) set(fixture);
    fixture.DrawPagesWith(draw);
    EXPECT_TRUE(fixture.Export());
    const std::string password = ZuvPlatform::ToUtf8(fixture.settings().GetOpenPassword());
    if (password.empty()) {
      EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
    } else {
      const auto clear = fixture.dir / "clear.pdf";
      EXPECT_TRUE(testing::DecryptedCopy(fixture.output(), password, clear));
      EXPECT_TRUE(testing::QpdfCheckClean(clear));
    }
  }
  testing::ExportFixture fixture;
};

RenderedPage Ghostscript(const testing::ExportFixture& fixture) {
  const auto ppm = fixture.dir / "gs.ppm";
  const auto run = testing::RunCommand(
      "gs -q -dNOPAUSE -dBATCH -dSAFER -dPDFSTOPONERROR -sDEVICE=ppmraw -r72 -sOutputFile=" +
      testing::Quote(ppm) + " " + testing::Quote(fixture.output()) + " 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Ghostscript names itself in a comment after the magic number.
  std::string bytes = testing::ReadFileBytes(ppm);
  if (const size_t comment = bytes.find("\n#"); comment != std::string::npos)
    bytes.erase(comment + 1, bytes.find('\n', comment + 1) - comment);
  return RenderedPage::FromPpm(bytes);
}

// A 3-inch square of the pattern: red in each tile and white between, at
// the same pixels in poppler, mupdf and Ghostscript.
TEST(PatternRender, VectorTilesRepeatWhereEveryReaderPutsThem) {
  static const VectorFill vector;
  const Exported page([](const PortDriver& port) {
    EXPECT_EQ(FillSquare(port, vector.fill, -1.5, 1.5, 1.5, -1.5), PortResult::kDone);
  });
  const auto objects = testing::QpdfObjects(page.fixture.output());
  uint32_t pattern = 0;
  for (const auto& [number, json] : objects)
    if (json.find("\"/PatternType\": 1") != std::string::npos) pattern = number;
  ASSERT_NE(pattern, 0u);
  const std::string shown = testing::RunCommand("mutool show " +
                                                testing::Quote(page.fixture.output()) + " " +
                                                std::to_string(pattern) + " 2>&1")
                                .output;
  for (const char* entry : {"/PatternType 1", "/PaintType 1", "/TilingType 1", "/XStep 72",
                            "/YStep 72"})
    EXPECT_NE(shown.find(entry), std::string::npos) << entry << "\n" << shown;
  // The square starts half an inch into the page, and so does every cell.
  struct Probe {
    const char* where;
    int x, y;
    Rgb color;
  };
  const Probe probes[] = {
      {"first tile", 54, 234, kRedPixel},    {"right of it", 90, 234, kWhite},
      {"above it", 54, 198, kWhite},         {"second tile across", 126, 234, kRedPixel},
      {"tile above", 54, 162, kRedPixel},    {"last tile", 198, 90, kRedPixel},
      {"beyond the square", 270, 90, kWhite}, {"below the square", 54, 270, kWhite},
  };
  for (const auto& [reader, render] :
       {std::pair{"pdftoppm", RenderedPage::Poppler(page.fixture.output(), 72,
                                                    page.fixture.dir.path())},
        std::pair{"mutool",
                  RenderedPage::MuPDF(page.fixture.output(), 72, page.fixture.dir.path())},
        std::pair{"gs", Ghostscript(page.fixture)}}) {
    ASSERT_EQ(render.Width(), 288) << reader;
    for (const Probe& p : probes)
      EXPECT_TRUE(Near(render.At(p.x, p.y), p.color))
          << reader << ", " << p.where << ": " << testing::Describe(render.At(p.x, p.y));
  }
}

// An 8 by 8 checkerboard of 2-pixel squares in a 2-inch cell: foreground
// (the 0 bits) red, background blue, alike in poppler and mupdf.
TEST(PatternRender, CheckerboardBitmapShowsBothColours) {
  static uint8_t rows[8] = {0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC};
  static HostBitmapHeader header{8, 8, 72, 72, sizeof(rows), rows};
  static MEMMAN_HANDLE handle{&header};
  static RUV_PATTERNFILL bitmap;
  bitmap.colors[0] = CLR_COLORSPEC::MakeRGB(255, 0, 0);
  bitmap.colors[1] = CLR_COLORSPEC::MakeRGB(0, 0, 255);
  bitmap.bitmap = &handle;
  bitmap.cellWidth = bitmap.cellHeight = 2 * kInch;
  static RUV_FILL fill;
  fill.type = RUV_FILL::kTwoColorPattern;
  fill.pattern = &bitmap;
  const Exported page([](const PortDriver& port) {
    EXPECT_EQ(FillSquare(port, fill, -1, 1, 1, -1), PortResult::kDone);
  });
  EXPECT_EQ(handle.locks, 0);
  const Rgb blue{0, 0, 255};
  // Each bitmap pixel is a quarter inch: 18 pixels at 72 dpi from (72, 72).
  const std::pair<int, int> foreground[] = {{81, 81}, {117, 117}, {153, 81}, {189, 189}};
  const std::pair<int, int> background[] = {{117, 81}, {81, 117}, {153, 117}, {189, 153}};
  for (const auto& [reader, render] :
       {std::pair{"pdftoppm", RenderedPage::Poppler(page.fixture.output(), 72,
                                                    page.fixture.dir.path())},
        std::pair{"mutool",
                  RenderedPage::MuPDF(page.fixture.output(), 72, page.fixture.dir.path())}}) {
    ASSERT_EQ(render.Width(), 288) << reader;
    for (const auto& [x, y] : foreground)
      EXPECT_TRUE(Near(render.At(x, y), kRedPixel))
          << reader << " at " << x << "," << y << ": " << testing::Describe(render.At(x, y));
    for (const auto& [x, y] : background)
      EXPECT_TRUE(Near(render.At(x, y), blue))
          << reader << " at " << x << "," << y << ": " << testing::Describe(render.At(x, y));
  }
}

// A tile that is itself filled with a pattern, text drawn after the fill
// that lands on the page, and the host-callback block's tile entry for a
// tile without a callback of its own; encrypted with AES-128.
TEST(PatternRender, NestedPatternsAndTextAfterThemInAnEncryptedFile) {
  static const VectorFill inner;
  // The outer tile fills its cell with the inner pattern.
  static const VectorFill outer([](void* port, void*) {
    const PortDriver driver(port);
    return FillSquare(driver, inner.fill, 0, 1, 1, 0) == PortResult::kDone ? 1 : 0;
  });
  static const VectorFill throughBlock(nullptr);
  static int blockCalls = 0;
  blockCalls = 0;
  const Exported page(
      [](const PortDriver& port) {
        EXPECT_EQ(FillSquare(port, outer.fill, -1.5, 1.5, 0, 0), PortResult::kDone);
        EXPECT_EQ(FillSquare(port, throughBlock.fill, 0.5, 1.5, 1.5, 0.5), PortResult::kDone);
        EXPECT_EQ(testing::DrawHostText(port, {u"DejaVu Sans", u"After the patterns", -1.5, -1},
                                        18 * kInch / 72),
                  PortResult::kDone);
      },
      [](testing::ExportFixture& fixture) {
        fixture.settings().SetEncryptionType(2);
        fixture.settings().SetOpenPassword(u"user");
        auto* block = new WPDFHostCallbacks{};
        block->callback0 = [](void* port, void* tile, void*) {
          ++blockCalls;
          return DrawRedSquare(port, tile);
        };
        fixture.engine->SetHostCallbacks(block);
      });
  EXPECT_EQ(blockCalls, 1);
  const std::string text = testing::RunCommand("pdftotext -upw user " +
                                               testing::Quote(page.fixture.output()) + " -")
                               .output;
  EXPECT_NE(text.find("After the patterns"), std::string::npos) << text;
  // The outer pattern names the inner one among its own resources.
  int patterns = 0, nesting = 0;
  for (const auto& [number, json] : testing::QpdfObjects(page.fixture.output(), "user")) {
    if (json.find("\"/PatternType\": 1") == std::string::npos) continue;
    ++patterns;
    if (json.find("\"/Pattern\": {") != std::string::npos) ++nesting;
  }
  EXPECT_EQ(patterns, 3);
  EXPECT_EQ(nesting, 1);
}

}  // namespace
}  // namespace pympdf
