// Pattern fills as coloured tiling patterns: the pattern's steps and
// matrix by cell, tile and placement; the host's tile drawn into the
// pattern through the port; two-colour bitmap cells; and fills that make
// no pattern.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "graphics/WPDFPattern.h"
#include "graphics/WPDFPatternResource.h"
#include "pdf/document/WPDFResources.h"
#include "pympdf/IPDFSettings.h"
#include "pympdf/PortDriver.h"
#include "support/ContentStreamText.h"
#include "support/DrawingPort.h"
#include "support/HostDrawing.h"
#include "support/PdfInspect.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::DrawingPort;
using testing::In;
using testing::kInch;
using testing::kRed;

// The tile every vector test draws: a red half-inch square at the cell's
// lower left.
int32_t DrawRedSquare(void* port, void*) {
  const PortDriver driver(port);
  return driver.DrawPolycurve(testing::Filled(kRed), testing::Square(0, 0.5, 0.5, 0)) ==
                 PortResult::kDone
             ? 1
             : 0;
}

RUV_TILE Tile(int32_t cell, int32_t size, RUV_TILE::DrawTile draw = &DrawRedSquare) {
  RUV_TILE tile;
  tile.width = tile.height = size;
  tile.cell = {0, cell, cell, 0};
  tile.callback = draw;
  return tile;
}

// An 8 by 8 checkerboard of 2-pixel squares, foreground (0 bits) at the
// top left.
struct Checkerboard {
  uint8_t rows[8] = {0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC};
  HostBitmapHeader header{8, 8, 72, 72, sizeof(rows), rows};
  MEMMAN_HANDLE handle{&header};
};

struct Fill {
  Fill() {
    pattern.colors[0] = CLR_COLORSPEC::MakeRGB(255, 0, 0);
    pattern.colors[1] = CLR_COLORSPEC::MakeRGB(255, 255, 255);
    fill.pattern = &pattern;
  }
  RUV_PATTERNFILL pattern;
  RUV_FILL fill;
};

struct PatternPort : DrawingPort {
  // One shape: the one-inch square at the page's corner, bounded by itself.
  int32_t FillSquare(const RUV_FILL& fill, const MATRIX* matrix = nullptr,
                     bool relative = false) {
    WPDFShapeRecord record;
    record.kind = WPDFShapeRecord::kRectangle;
    record.fill = &fill;
    record.objectMatrix = matrix;
    record.bounds = &bounds;
    record.patternRelative = relative;
    record.rect = {0.0, 0.0, double{kInch}, double{kInch}};
    return content->DrawShape(record);
  }
  // Every pattern of the page's collection, as written.
  std::string Patterns() {
    std::string all;
    for (WPDFResource* r : content->Resources()->Resources(WPDFResources::Category::Patterns))
      all += testing::WrittenBytes([r](WPDFFile* f) { return r->WriteObject(f); });
    return all;
  }
  size_t PatternCount() {
    return content->Resources()->Resources(WPDFResources::Category::Patterns).size();
  }
  const tagRECT bounds{0, kInch, kInch, 0};
};

TEST(TilingPattern, VectorTileIsDrawnIntoThePatternByTheHost) {
  PatternPort port;
  Fill vector;
  vector.fill.type = RUV_FILL::kVectorPattern;
  // The host asks, while it draws the tile, whether a callback runs.
  static bool topLevelInside = true;
  const RUV_TILE tile = Tile(kInch, 2 * kInch, [](void* p, void* object) {
    topLevelInside = PortDriver(p).IsTopLevel();
    return DrawRedSquare(p, object);
  });
  vector.pattern.tile = &tile;
  ASSERT_EQ(port.FillSquare(vector.fill), PortResult::kDone);
  EXPECT_EQ(port.document.currentContext, port.content.get());
  EXPECT_EQ(port.document.textLayout.target, port.content.get());
  EXPECT_EQ(port.document.hostCallbackDepth, 0);
  EXPECT_FALSE(topLevelInside);
  const std::string text = port.Text();
  EXPECT_TRUE(std::regex_search(text, std::regex("/Pattern cs /P\\d+ scn\r\n0\\.0000 0\\.0000 "
                                                 "72\\.0000 72\\.0000 re f\r\n")))
      << text;
  const std::string patterns = port.Patterns();
  for (const char* entry :
       {"/Type /Pattern\r\n", "/PatternType 1\r\n/PaintType 1\r\n/TilingType 1\r\n",
        "/BBox [0.0000 0.0000 72.0000 72.0000]\r\n/XStep 72.0000\r\n/YStep 72.0000\r\n",
        "/Matrix [2.00000 0.00000 0.00000 2.00000 0.0000 0.0000]\r\n",
        // The tile as the host drew it, in the cell.
        "1.0000 0.0000 0.0000 rg\r\n0.0000 0.0000 m\r\n36.0000 0.0000 l\r\n"})
    EXPECT_NE(patterns.find(entry), std::string::npos) << entry << "\n" << patterns;
}

// Where the pattern's matrix moves the cell: by the object's matrix, to
// the shape's place in whole points, stretched to the tile; a bitmap's is
// its cell's own size and moves to the exact place.
TEST(TilingPattern, MatrixByCellTileAndPlace) {
  struct Case {
    const char* name;
    bool bitmap;
    int32_t tileSize;
    MATRIX object;
    bool relative;
    tagRECT bounds;
    const char* matrix;  // "" for none
  };
  const Case cases[] = {
      {"bitmap at the box's corner", true, 0, {}, false, {0, kInch, kInch, 0}, ""},
      {"vector at the box's corner, tile twice the cell", false, 2 * kInch, {}, false,
       {0, kInch, kInch, 0}, "[2.00000 0.00000 0.00000 2.00000 0.0000 0.0000]"},
      {"vector whose tile is its cell", false, kInch, {}, false, {0, kInch, kInch, 0}, ""},
      {"vector moved by a fraction of a point: whole points", false, kInch, {}, false,
       {In(1.01), In(2), In(2), In(1.01)}, "[1.00000 0.00000 0.00000 1.00000 72.0000 72.0000]"},
      {"bitmap moved by a fraction of a point: exactly", true, 0, {}, false,
       {In(1.01), In(2), In(2), In(1.01)}, "[1.00000 0.00000 0.00000 1.00000 72.7200 72.7200]"},
      {"object matrix turns, its translation in points", false, kInch,
       MATRIX{{0, -1, kInch, 1, 0, 0}}, false, {0, kInch, kInch, 0},
       "[0.00000 1.00000 -1.00000 0.00000 72.0000 0.0000]"},
  };
  for (const Case& c : cases) {
    PatternPort port;
    Fill fill;
    const RUV_TILE tile = Tile(kInch, c.tileSize);
    Checkerboard board;
    if (c.bitmap) {
      fill.fill.type = RUV_FILL::kTwoColorPattern;
      fill.pattern.bitmap = &board.handle;
      fill.pattern.cellWidth = fill.pattern.cellHeight = kInch;
    } else {
      fill.fill.type = RUV_FILL::kVectorPattern;
      fill.pattern.tile = &tile;
    }
    WPDFShapeRecord record;
    record.kind = WPDFShapeRecord::kRectangle;
    record.fill = &fill.fill;
    record.objectMatrix = &c.object;
    record.bounds = &c.bounds;
    record.rect = {0.0, 0.0, double{kInch}, double{kInch}};
    ASSERT_EQ(port.content->DrawShape(record), PortResult::kDone) << c.name;
    const std::string patterns = port.Patterns();
    const size_t at = patterns.find("/Matrix ");
    if (*c.matrix == 0) {
      EXPECT_EQ(at, std::string::npos) << c.name << "\n" << patterns;
    } else {
      ASSERT_NE(at, std::string::npos) << c.name;
      EXPECT_EQ(patterns.substr(at + 8, std::string(c.matrix).size()), c.matrix) << c.name;
    }
  }
}

// A 10 by 10 bitmap: the cell drawn in a unit square, the background
// square, the foreground colour and the bitmap as an image mask.
TEST(TilingPattern, BitmapCellIsABackgroundUnderAnImageMask) {
  PatternPort port;
  Fill fill;
  fill.fill.type = RUV_FILL::kTwoColorPattern;
  uint8_t rows[20] = {0xF0};
  HostBitmapHeader header{10, 10, 72, 72, sizeof(rows), rows};
  MEMMAN_HANDLE handle{&header};
  fill.pattern.bitmap = &handle;
  fill.pattern.cellWidth = fill.pattern.cellHeight = kInch / 4;
  ASSERT_EQ(port.FillSquare(fill.fill), PortResult::kDone);
  EXPECT_EQ(handle.locks, 0);
  const std::string patterns = port.Patterns();
  EXPECT_NE(patterns.find("stream\r\n18.00000 0.00000 0.00000 18.00000 0.0000 0.0000 cm\r\n"
                          "1.0000 1.0000 1.0000 rg\r\n"
                          "0.0000 0.0000 1.0000 1.0000 re f\r\n"
                          "1.0000 0.0000 0.0000 rg\r\n"
                          "BI /IM true /W 10 /H 10 /BPC 1 /F /AHx ID\r\nf000"),
            std::string::npos)
      << patterns;
  EXPECT_NE(patterns.find("/XStep 18.0000\r\n/YStep 18.0000\r\n"), std::string::npos);
}

// Under a lens's mask (pattern-relative), p1 100 and p2 0 swap the two
// colours; other percentages make them the lens's greys.
TEST(TilingPattern, LensPercentagesChangeTheBitmapsColours) {
  struct Case {
    double p1, p2;
    const char* background;
    const char* foreground;
  };
  for (const Case& c : {Case{100, 0, "1.0000 0.0000 0.0000 rg", "1.0000 1.0000 1.0000 rg"},
                        Case{0, 100, "1.0000 1.0000 1.0000 rg", "1.0000 0.0000 0.0000 rg"},
                        Case{20, 60, "0.8000 g", "0.4000 g"}}) {
    PatternPort port;
    port.document.lensState = {true, c.p1, c.p2};
    Fill fill;
    fill.fill.type = RUV_FILL::kTwoColorPattern;
    Checkerboard board;
    fill.pattern.bitmap = &board.handle;
    fill.pattern.cellWidth = fill.pattern.cellHeight = kInch;
    ASSERT_EQ(port.FillSquare(fill.fill, nullptr, true), PortResult::kDone);
    const std::string patterns = port.Patterns();
    EXPECT_NE(patterns.find(std::string("re f\r\n") + c.foreground + "\r\nBI "), std::string::npos)
        << c.p1 << " " << c.p2 << "\n"
        << patterns;
    EXPECT_NE(patterns.find(std::string(c.background) + "\r\n0.0000 0.0000 1.0000 1.0000 re f"),
              std::string::npos)
        << c.p1 << " " << c.p2;
  }
}

TEST(TilingPattern, EveryFillMakesItsOwnPattern) {
  PatternPort port;
  Fill vector;
  vector.fill.type = RUV_FILL::kTexturePattern;
  const RUV_TILE tile = Tile(kInch, kInch);
  vector.pattern.tile = &tile;
  ASSERT_EQ(port.FillSquare(vector.fill), PortResult::kDone);
  ASSERT_EQ(port.FillSquare(vector.fill), PortResult::kDone);
  const std::string text = port.Text();
  std::smatch first, second;
  ASSERT_TRUE(std::regex_search(text, first, std::regex("/P(\\d+) scn")));
  const std::string rest = first.suffix();
  ASSERT_TRUE(std::regex_search(rest, second, std::regex("/P(\\d+) scn")));
  EXPECT_NE(first[1], second[1]);
  EXPECT_EQ(port.PatternCount(), 2u);
}

// Fills that cannot be a pattern answer failure and select none: no tile,
// a cell without extent (a step of 0 no reader takes), no bounds, a
// bitmap that cannot be locked or holds fewer rows than it says. A tile
// the host does not draw still selects its pattern.
TEST(TilingPattern, FillsWithoutACellMakeNoPattern) {
  Checkerboard board;
  MEMMAN_HANDLE empty;
  HostBitmapHeader shortHeader{8, 8, 72, 72, 4, board.rows};
  MEMMAN_HANDLE shortHandle{&shortHeader};
  const RUV_TILE flat = Tile(0, kInch);
  RUV_TILE narrow = Tile(kInch, kInch);
  narrow.cell.right = narrow.cell.left;
  struct Case {
    const char* name;
    uint16_t type;
    const RUV_TILE* tile;
    MEMMAN_HANDLE* bitmap;
    int32_t cell;
  };
  const Case cases[] = {
      {"no tile", RUV_FILL::kVectorPattern, nullptr, nullptr, 0},
      {"a cell of no extent", RUV_FILL::kVectorPattern, &flat, nullptr, 0},
      {"a cell of no width", RUV_FILL::kPostScriptPattern, &narrow, nullptr, 0},
      {"a bitmap cell of no size", RUV_FILL::kTwoColorPattern, nullptr, &board.handle, 0},
      {"a bitmap that cannot be locked", RUV_FILL::kTwoColorPattern, nullptr, &empty, kInch},
      {"a bitmap shorter than its rows", RUV_FILL::kFullColorPattern, nullptr, &shortHandle,
       kInch},
  };
  for (const Case& c : cases) {
    PatternPort port;
    Fill fill;
    fill.fill.type = c.type;
    fill.pattern.tile = c.tile;
    fill.pattern.bitmap = c.bitmap;
    fill.pattern.cellWidth = fill.pattern.cellHeight = c.cell;
    EXPECT_EQ(port.FillSquare(fill.fill), PortResult::kFailed) << c.name;
    EXPECT_EQ(port.PatternCount(), 0u) << c.name;
    EXPECT_EQ(port.Text().find("/Pattern"), std::string::npos) << c.name;
    EXPECT_EQ(port.document.currentContext, port.content.get()) << c.name;
    EXPECT_EQ(shortHandle.locks + board.handle.locks, 0) << c.name;
  }
  PatternPort port;
  Fill fill;
  fill.fill.type = RUV_FILL::kVectorPattern;
  const RUV_TILE refused = Tile(kInch, kInch, [](void*, void*) { return 0; });
  fill.pattern.tile = &refused;
  EXPECT_EQ(port.FillSquare(fill.fill), PortResult::kFailed);
  EXPECT_EQ(port.PatternCount(), 1u);
}

// A tile that fills itself with its own pattern would nest without end:
// the nesting stops, and every stream returns to the one before it.
TEST(TilingPattern, TileThatFillsItselfStopsNesting) {
  PatternPort port;
  static Fill self;
  static int calls = 0;
  calls = 0;
  self.fill.type = RUV_FILL::kVectorPattern;
  static const RUV_TILE tile = Tile(kInch, kInch, [](void* p, void*) {
    ++calls;
    const tagRECT cell{0, kInch, kInch, 0};
    return PortDriver(p).DrawPolycurve(testing::Filled(self.fill), testing::Square(0, 1, 1, 0),
                                       &cell) == PortResult::kDone
               ? 1
               : 0;
  });
  self.pattern.tile = &tile;
  // The port's drawing entry answers done whatever the drawing did.
  port.FillSquare(self.fill);
  EXPECT_EQ(calls, WPDFDocument::kMaxTileDepth);
  EXPECT_EQ(port.document.currentContext, port.content.get());
  EXPECT_EQ(port.document.hostCallbackDepth, 0);
  EXPECT_TRUE(testing::Balanced(port.Text()));
}

}  // namespace
}  // namespace pympdf
