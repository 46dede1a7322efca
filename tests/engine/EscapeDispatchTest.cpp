// The port's escape entry driven code by code: what every code answers,
// with and without its data and once the export is cancelled, and the
// state the symbol, group and viewport escapes keep between calls.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/WPDFDocument.h"
#include "graphics/WPDFMarkingContext.h"
#include "graphics/WPDFSymbol.h"
#include "pdf/document/WPDFPage.h"
#include "pympdf/PortDriver.h"
#include "support/ContentStreamText.h"
#include "support/DrawingPort.h"
#include "support/SettingsDocument.h"

namespace pympdf {
namespace {

constexpr int32_t kInch = 254000;

using testing::DrawingPort;

const tagRECT kBox{0, kInch, 2 * kInch, 0};

// The answer of every code from 0 to 151 with null data, on a fresh port
// each. Codes not listed answer 202: not handled, the host falls back.
const std::map<int32_t, int32_t> kAnswersWithoutData = {
    {1, 100},  // no definition record
    {2, 100},  // no definition open
    {3, 100},  // no placement record
    {4, 100},  // no placement open
    // Layers: the default version is PDF 1.3, which has none; the host
    // draws its layers unmarked.
    {14, 202},
    {15, 202},
    {69, 0},  // a group without properties
    {70, 101},  // a group never begun
    {71, 0},  // no properties: nothing to do
    {72, 0},
    {96, 0},  // false
    {101, 200},
    {102, 0},  // no collected text
    {103, 0},
    {104, 0},
    {105, 200},
    {106, 0},  // no clip to pop
    {107, 0},
    {108, 200},
    {109, 101},  // no viewport to end
    {113, 200},
    {114, 200},
    {122, 200},
    {144, 200},
    {145, 200},
    // 133 stores nothing without data and answers 202 all the same.
    // A comment without a record is nothing to add, not a failure.
    {149, 0},
    {150, 0},
};

TEST(EscapeDispatch, EveryCodeAnswersAsItsTableSays) {
  for (int32_t code = 0; code <= 151; ++code) {
    DrawingPort port;
    const auto listed = kAnswersWithoutData.find(code);
    const int32_t expected =
        listed != kAnswersWithoutData.end() ? listed->second : PortResult::kNotHandled;
    EXPECT_EQ(port.Driver().Escape(code, nullptr), expected) << "code " << code;
  }
}

TEST(EscapeDispatch, CancelledExportAnswersFailureForEveryCode) {
  DrawingPort port;
  port.document.cancelled = true;
  // Data large enough for any record, so that no code stops at its data.
  alignas(8) uint8_t data[256] = {};
  for (int32_t code = 0; code <= 151; ++code)
    EXPECT_EQ(port.Driver().Escape(code, data), PortResult::kFailed) << "code " << code;
  EXPECT_EQ(port.Text(), "");
}

TEST(EscapeDispatch, CodesWithTheirDataAnswerAndKeepWhatTheyCarry) {
  DrawingPort port;
  const PortDriver driver = port.Driver();
  WPDFDocument& document = port.document;

  EXPECT_EQ(driver.UsesTransparency(true), PortResult::kDone);
  EXPECT_TRUE(document.usesTransparency);

  const DISPATTRIB attributes;
  const tagRECT bounds{1, 4, 3, 2};
  const MATRIX matrix{{2, 0, 50, 0, 2, 60}};
  EXPECT_EQ(driver.CurrentObject({0, &attributes, &bounds, nullptr, &matrix}), PortResult::kDone);
  EXPECT_EQ(document.textLayout.objectAttributes, &attributes);
  EXPECT_EQ(document.textLayout.objectBounds, &bounds);
  EXPECT_EQ(document.textLayout.objectMatrix.m[5], 60);
  EXPECT_EQ(document.textLayout.objectLinear.m[2], 0);
  EXPECT_EQ(document.textLayout.objectLinear.m[0], 2);

  // The text layout takes no text runs yet: the host draws them itself.
  // No face, so no font: the host draws the text by simpler means.
  EXPECT_EQ(driver.TextStyle({}), PortResult::kFailed);
  EXPECT_EQ(driver.AddText({}), PortResult::kFailed);
  EXPECT_EQ(driver.DrawCollectedText(), PortResult::kDone);
  int raster = 0;
  // A thumbnail needs a page to belong to.
  const uint8_t bitmap[40] = {};
  EXPECT_EQ(driver.AddThumbnail({bitmap, sizeof bitmap}), PortResult::kFailed);

  // Host callbacks are stored, and the answer still sends the host on.
  WPDFHostCallbacks block;
  document.hostCallbacks = &block;
  int context = 0;
  WPDFHostCallbacks values;
  values.value3 = &raster;
  values.context = &context;
  EXPECT_EQ(driver.SetHostCallbacks(values), PortResult::kNotHandled);
  EXPECT_EQ(block.value3, &raster);
  EXPECT_EQ(block.context, &context);
  EXPECT_EQ(port.Text(), "");
}

TEST(EscapeDispatch, TextStyleWithALinkOverNoTextLeavesNothingPending) {
  DrawingPort port;
  const HostHyperlink link{u"https://example.org/", {}, u"Intro"};
  const OBJECT_PROP properties{nullptr, &link, nullptr};
  EXPECT_EQ(port.Driver().TextStyle(TextStyleRecord{.properties = &properties, .features = {}}),
            PortResult::kFailed);
  EXPECT_TRUE(port.document.textLayout.pendingLink);
  EXPECT_EQ(port.document.textLayout.linkTarget, u"https://example.org/");
  // The next style hands the link on; with no page being drawn it has no
  // place, and the handover fails.
  EXPECT_EQ(port.Driver().TextStyle({}), PortResult::kFailed);
  EXPECT_FALSE(port.document.textLayout.pendingLink);
  EXPECT_EQ(port.document.textLayout.linkAnchor, u"");
}

// TMPDIR pointing where no file can be made, for the life of the object.
class NoTempFiles {
 public:
  NoTempFiles() {
    if (const char* old = std::getenv("TMPDIR")) previous_ = old;
    setenv("TMPDIR", "/nonexistent/pympdf", 1);
  }
  ~NoTempFiles() {
    if (previous_) setenv("TMPDIR", previous_->c_str(), 1);
    else unsetenv("TMPDIR");
  }

 private:
  std::optional<std::string> previous_;
};

TEST(EscapeDispatch, SymbolStateChangesOnlyForASymbolThatExists) {
  DrawingPort port;
  const PortDriver driver = port.Driver();
  WPDFDocument& document = port.document;
  // Ending a definition that never began leaves the page current.
  EXPECT_EQ(driver.EndSymbol(), PortResult::kFailed);
  EXPECT_EQ(document.currentContext, port.content.get());

  {
    // A symbol whose data file cannot be made is no symbol.
    NoTempFiles noFiles;
    EXPECT_EQ(driver.BeginSymbol(5, kBox), PortResult::kFailed);
  }
  EXPECT_EQ(document.currentContext, port.content.get());
  EXPECT_EQ(driver.EndSymbol(), PortResult::kFailed);
  EXPECT_EQ(driver.PlaceSymbol(5), PortResult::kFailed);

  // The same identifier defines a symbol once files can be made.
  ASSERT_EQ(driver.BeginSymbol(5, kBox), PortResult::kDone);
  EXPECT_NE(document.currentContext, port.content.get());
  EXPECT_EQ(driver.BeginSymbol(6, kBox), PortResult::kFailed) << "one definition at a time";
  EXPECT_EQ(driver.PlaceSymbol(5), PortResult::kFailed) << "a symbol cannot paint itself";
  EXPECT_EQ(driver.EndSymbol(), PortResult::kDone);
  EXPECT_EQ(document.currentContext, port.content.get());
  EXPECT_EQ(document.textLayout.target, port.content.get());
  // A second end has no stale stream to return to.
  EXPECT_EQ(driver.EndSymbol(), PortResult::kFailed);
  EXPECT_EQ(document.currentContext, port.content.get());

  // A defined identifier is refused and changes nothing.
  EXPECT_EQ(driver.BeginSymbol(5, kBox), PortResult::kSymbolDefined);
  EXPECT_EQ(document.currentContext, port.content.get());

  // Placements: one at a time, never of an unknown symbol, and no end of
  // a definition while one is open.
  EXPECT_EQ(driver.PlaceSymbol(9), PortResult::kFailed);
  ASSERT_EQ(driver.BeginSymbol(6, kBox), PortResult::kDone);
  WPDFMarkingContext* symbol = document.currentContext;
  EXPECT_EQ(driver.PlaceSymbol(5), PortResult::kDone);
  EXPECT_EQ(driver.PlaceSymbol(5), PortResult::kFailed);
  EXPECT_EQ(driver.EndSymbol(), PortResult::kFailed);
  EXPECT_EQ(document.currentContext, symbol);
  EXPECT_EQ(driver.EndPlacement(), PortResult::kDone);
  EXPECT_EQ(driver.EndPlacement(), PortResult::kFailed);
  EXPECT_EQ(driver.EndSymbol(), PortResult::kDone);
  SymbolPlacement placement;
  placement.id = 5;
  placement.reserved[1] = 1;
  EXPECT_EQ(driver.PlaceSymbol(placement), PortResult::kFailed) << "a must-be-0 word set";
  EXPECT_EQ(port.Text(), "");
}

TEST(EscapeDispatch, PlacementsNameTheSymbolOnceAndPaintItEachTime) {
  DrawingPort port;
  const PortDriver driver = port.Driver();
  ASSERT_EQ(driver.BeginSymbol(1, {kInch, 2 * kInch, 3 * kInch, kInch}), PortResult::kDone);
  ASSERT_EQ(driver.EndSymbol(), PortResult::kDone);
  const std::string form =
      "/Fm" + std::to_string(port.document.symbolState.symbols[1]->ObjectNumber());
  ASSERT_EQ(driver.PlaceSymbol(1), PortResult::kDone);
  ASSERT_EQ(driver.EndPlacement(), PortResult::kDone);
  // Clipped, and turned half a turn about the box's centre.
  SymbolPlacement placement;
  placement.id = 1;
  const MATRIX halfTurn{{-1, 0, 0, 0, -1, 0}};
  placement.matrix = &halfTurn;
  const int32_t keep = 1;
  const ClipRecord clip = ClipRecord::Rectangle({0, kInch, kInch, 0});
  placement.clip = &clip;
  placement.keepPrevious = &keep;
  ASSERT_EQ(driver.PlaceSymbol(placement), PortResult::kDone);
  EXPECT_EQ(port.Text(), "q\r\n1.00000 0.00000 0.00000 1.00000 72.0000 72.0000 cm\r\n" + form +
                             " Do\r\nQ\r\n"
                             "q\r\n-1.00000 0.00000 0.00000 -1.00000 216.0000 144.0000 cm\r\n"
                             "q\r\n0.0000 0.0000 72.0000 72.0000 re W\r\nn\r\n" +
                             form + " Do\r\nQ\r\nQ\r\n");
  EXPECT_EQ(port.content->Resources()->Resources(WPDFResources::Category::Forms).size(), 1u);
}

TEST(EscapeDispatch, GroupsSaveAndRestoreAroundWhatTheyHold) {
  DrawingPort port;
  const PortDriver driver = port.Driver();
  EXPECT_EQ(driver.BeginGroup(), PortResult::kDone);
  // A transform and a symbol definition left open inside the group.
  EXPECT_EQ(driver.PushTransform(MATRIX{}), PortResult::kDone);
  ASSERT_EQ(driver.BeginSymbol(1, kBox), PortResult::kDone);
  // The group's end returns to its own stream and closes what it holds.
  EXPECT_EQ(driver.EndGroup(), PortResult::kDone);
  EXPECT_EQ(port.document.currentContext, port.content.get());
  EXPECT_EQ(driver.EndGroup(), PortResult::kGroupNotBegun);
  EXPECT_EQ(port.Text(),
            "q\r\nq\r\n1.00000 0.00000 0.00000 1.00000 0.0000 0.0000 cm\r\nQ\r\nQ\r\n");
}

TEST(EscapeDispatch, ViewportScalesNeverByADegenerateExtent) {
  struct Case {
    const char* name;
    tagRECT source, destination;
    const char* matrix;
  };
  const Case cases[] = {
      {"twice as large",
       {kInch, 2 * kInch, 2 * kInch, kInch},
       {kInch, 3 * kInch, 3 * kInch, kInch},
       "2.00000 0.00000 0.00000 2.00000 -72.0000 -72.0000"},
      {"a source of no width or height",
       {kInch, kInch, kInch, kInch},
       {0, 2 * kInch, 2 * kInch, 0},
       "1.00000 0.00000 0.00000 1.00000 -72.0000 -72.0000"},
      {"a destination of no width",
       {0, kInch, kInch, 0},
       {kInch, 2 * kInch, kInch, 0},
       "1.00000 0.00000 0.00000 2.00000 72.0000 0.0000"},
  };
  for (const Case& c : cases) {
    DrawingPort port;
    EXPECT_EQ(port.Driver().Viewport(c.source, c.destination), PortResult::kDone) << c.name;
    EXPECT_EQ(port.Driver().EndViewport(), PortResult::kDone) << c.name;
    EXPECT_EQ(port.Text(), std::string("q\r\n") + c.matrix + " cm\r\nQ\r\n") << c.name;
  }
  DrawingPort port;
  const tagRECT r{};
  const ViewportRects halfGiven{&r, nullptr};
  EXPECT_EQ(port.Driver().Escape(PortEscapeCode::kViewport, const_cast<ViewportRects*>(&halfGiven)),
            PortResult::kMissingArgument);
}

TEST(EscapeDispatch, EndOfObjectClosesOpenTextAndCountsProgress) {
  DrawingPort port;
  port.document.textLayout.textObjectOpen = 1;
  const int64_t before = port.document.progressStep;
  EXPECT_EQ(port.Driver().EndOfObject(), PortResult::kDone);
  EXPECT_EQ(port.document.progressStep, before + 1);
  EXPECT_FALSE(port.document.textLayout.textObjectOpen);
  port.document.textLayout.textObjectOpen = 1;
  EXPECT_EQ(port.Driver().ProgressEndText(), PortResult::kDone);
  EXPECT_EQ(port.Text(), "ET\r\nET\r\n");
}

TEST(EscapeDispatch, CommentsNeedAPageAndAWholeRecord) {
  DrawingPort port;
  const PortDriver driver = port.Driver();
  const tagPOINT points[] = {{0, 0}, {100, 100}};
  const uint8_t nodes[] = {kInkStrokeStart, 1};
  HostInkRecord ink;
  ink.pointCount = 2;
  ink.points = points;
  ink.nodes = nodes;
  HostNoteRecord note;
  note.comment.ownKey = u"n1";
  EXPECT_EQ(driver.AddNote(note), PortResult::kFailed);  // no page yet
  EXPECT_EQ(driver.AddInk(ink), PortResult::kFailed);

  WPDFPage page(&port.document, 3, 0, nullptr, 1, true);
  port.document.currentPage = &page;
  EXPECT_EQ(driver.AddNote(note), PortResult::kDone);
  EXPECT_EQ(driver.AddInk(ink), PortResult::kDone);
  HostInkRecord broken = ink;
  broken.points = nullptr;
  EXPECT_EQ(driver.AddInk(broken), PortResult::kFailed);
  HostInkRecord empty;
  EXPECT_EQ(driver.AddInk(empty), PortResult::kDone);
  EXPECT_EQ(page.Annotations().size(), 3u);
  port.document.currentPage = nullptr;
}

}  // namespace
}  // namespace pympdf
