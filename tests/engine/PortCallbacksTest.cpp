// The port's callback table driven as the host's graphics library drives
// it: drawing into the current content stream, transforms, yield, the
// visibility query, host callbacks, missing arguments and cancel.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/WPDFDocument.h"
#include "graphics/WPDFMarkingContext.h"
#include "pympdf/PortDriver.h"
#include "support/ContentStreamText.h"
#include "support/DrawingPort.h"
#include "support/FakeHost.h"
#include "support/SettingsDocument.h"

namespace pympdf {
namespace {

// Host units per inch. The port writes points, so one kInch appears in the content stream as
// 72.0000.
constexpr int32_t kInch = 254000;

using testing::DrawingPort;

// Attributes hold only the address of a fill, so this one lives at namespace scope and outlasts
// each port that draws with it.
const RUV_FILL kRed = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(255, 0, 0));

PymCrv::PolycurveT Square() {
  PymCrv::PolycurveT curve;
  // The order is left, top, right, bottom with y pointing up, so the top is the larger number.
  return curve.Rectangle({0, kInch, kInch, 0});
}

TEST(PortCallbacks, TableHoldsTheEntriesInTheirPlaces) {
  testing::SettingsDocument fixture;
  WPDFDocument& document = fixture.document;
  const auto table = WPDFDocument::BuildPortCallbackTable(&document);
  // The host finds the entries by position, so the table is read here as a plain array of
  // pointers. Adding, removing or moving a member shifts the slots after it and fails this test.
  const auto* entries = reinterpret_cast<void* const*>(table.get());
  // This list and the next one together name each slot from 0 to 28 exactly once. An entry that
  // gains or loses its function has to move from one list to the other.
  for (size_t i : {0, 1, 3, 6, 9, 10, 15, 16, 17, 20, 21, 22, 25, 27, 28})
    EXPECT_EQ(entries[i], nullptr) << "entry " << i;
  for (size_t i : {2, 4, 5, 7, 8, 11, 12, 13, 14, 18, 19, 23, 24, 26})
    EXPECT_NE(entries[i], nullptr) << "entry " << i;
  // The last slot holds data, not a function: the document that callers pass back as the first
  // argument of each entry.
  EXPECT_EQ(entries[29], &document);
}

TEST(PortCallbacks, PolycurveClosesOpenTextAndAnswersDoneWhateverTheDrawing) {
  DrawingPort port;
  // PDF does not allow path construction inside a text object, so the port has to write ET before
  // the path. That is why the expected text begins with it.
  port.document.textLayout.textObjectOpen = 1;
  DISPATTRIB attributes;
  attributes.fill = &kRed;
  EXPECT_EQ(port.Driver().DrawPolycurve(attributes, Square()), PortResult::kDone);
  // A lens on the fill alone asks for two passes, and without fill or
  // outline nothing can be painted; the entry still answers done.
  RUV_LENS lens;
  lens.type = RUV_LENS::kTransparency;
  lens.applyTo = RUV_LENS::kApplyToFill;
  DISPATTRIB empty;
  empty.lens = &lens;
  EXPECT_EQ(port.Driver().DrawPolycurve(empty, Square()), PortResult::kDone);
  // All of this comes from the first call; the second one adds nothing, not even another ET. The
  // square's corners at 0 and 254000 units become 0.0000 and 72.0000.
  EXPECT_EQ(port.Text(),
            "ET\r\n/GS2 gs\r\n1.0000 0.0000 0.0000 rg\r\n0.0000 0.0000 m\r\n72.0000 0.0000 l\r\n"
            "72.0000 72.0000 l\r\n0.0000 72.0000 l\r\nh\r\nf\r\n");
}

// The fill rule the host sets on the port is the one the content stream
// paints by.
TEST(PortCallbacks, PolycurveFollowsThePortsFillRule) {
  DISPATTRIB attributes;
  attributes.fill = &kRed;
  // In PDF the operator f fills by the nonzero rule and f* by the even-odd rule, so the mode shows
  // only in the last operator.
  for (const auto& [mode, paint] :
       {std::pair{kFillModeNonzero, "h\r\nf\r\n"}, std::pair{kFillModeEvenOdd, "h\r\nf*\r\n"}}) {
    DrawingPort port;
    port.Driver().SetFillMode(mode);
    EXPECT_EQ(port.Driver().DrawPolycurve(attributes, Square()), PortResult::kDone);
    const std::string text = port.Text();
    // Only the tail is compared, which keeps the test independent of how the colour and the path
    // are written.
    EXPECT_EQ(text.substr(text.size() - std::string(paint).size()), paint) << text;
  }
}

TEST(PortCallbacks, PolycurveWithoutSegmentsWritesNothing) {
  using namespace PymCrv::NodeType;
  const tagPOINT points[] = {{0, 0}, {kInch, 0}};
  // The first node is marked closed although no line follows it. With a count of 1 the path is
  // that lone closed point, with 2 it is two bare moves, and neither may produce an h or a paint
  // operator.
  const uint8_t moves[] = {kMove | kClosed, kMove};
  for (int32_t count : {0, 1, 2}) {
    DrawingPort port;
    port.document.textLayout.textObjectOpen = 1;
    DISPATTRIB attributes;
    attributes.fill = &kRed;
    EXPECT_EQ(port.Driver().DrawPolycurve(&attributes, count, points, moves), PortResult::kDone);
    // Unlike a drawing that paints, an empty one must leave the text object open, since no ET was
    // written. A flag cleared without its ET would put the document out of step with the stream.
    EXPECT_EQ(port.document.textLayout.textObjectOpen, 1) << count << " points";
    EXPECT_EQ(port.Text(), "") << count << " points";
  }
}

TEST(PortCallbacks, PushTransformWritesTheTranslationInPoints) {
  DrawingPort port;
  MATRIX m;
  // Entries 2 and 5 hold the x and y translation, while the cm operator takes them as its last two
  // numbers. 254000 units become 72.0000 and 508000 become 144.0000. The other entries keep the
  // defaults of MATRIX, which come out as the identity.
  m.m[2] = kInch;
  m.m[5] = 2 * kInch;
  EXPECT_EQ(port.Driver().PushTransform(m), PortResult::kDone);
  EXPECT_EQ(port.Driver().PopTransform(), PortResult::kDone);
  EXPECT_EQ(port.Text(), "q\r\n1.00000 0.00000 0.00000 1.00000 72.0000 144.0000 cm\r\nQ\r\n");

  // Without a content stream both calls still answer done, so a caller can keep its pushes and
  // pops paired without asking whether there is a page.
  port.document.currentContext = nullptr;
  EXPECT_EQ(port.Driver().PushTransform(m), PortResult::kDone) << "nothing to write into";
  EXPECT_EQ(port.Driver().PopTransform(), PortResult::kDone);
}

// Every double a host record carries into the port, made NaN or infinite
// in turn: the call is refused as a bad argument and writes nothing, not
// even the "ET" of the open text object.
TEST(PortCallbacks, NonFiniteValuesAreRefusedAndWriteNothing) {
  // Display attributes that reach every double of the host records, with
  // a transform and an image matrix beside them.
  struct Records {
    Records() {
      // The records point at one another inside the same object, and both fountains share the one
      // stops array. A copy would still point into its source, so a Records is built where it is
      // used and passed by reference.
      fountain.colors = lensFountain.colors = stops;
      fountain.colorCount = lensFountain.colorCount = 2;
      fill.type = lensShape.type = RUV_FILL::kFountain;
      fill.fountain = &fountain;
      lensShape.fountain = &lensFountain;
      lens.type = RUV_LENS::kTransparency;
      lens.fill = &lensShape;
      attributes = {&fill, &pen, &object, 0, &lens};
    }
    RUV_FOUNTAINCOLOR stops[2] = {{CLR_COLORSPEC::MakeRGB(255, 0, 0), 0, 50},
                                  {CLR_COLORSPEC::MakeRGB(0, 0, 255), 100, 50}};
    RUV_FOUNTAINFILL fountain, lensFountain;
    RUV_FILL fill, lensShape;
    RUV_OUTLINE pen;
    RUV_LENS lens;
    // The object matrix travels inside the attributes, while the transform and the image matrix
    // are separate arguments of their own entries.
    MATRIX object, transform, image;
    DISPATTRIB attributes;
  };
  enum class Entry { kPolycurve, kTransform, kImage };
  struct Case {
    std::string name;
    Entry entry;
    // Returns a reference into the given records, so that one loop can overwrite whichever field a
    // case names.
    std::function<double&(Records&)> value;
  };
  // The explicit double& return type is essential in these lambdas. Without it they would return a
  // copy, and the bad value would never reach the record.
  std::vector<Case> cases = {
      {"miter limit", Entry::kPolycurve, [](Records& r) -> double& { return r.pen.miterLimit; }},
      {"fountain acceleration", Entry::kPolycurve,
       [](Records& r) -> double& { return r.fountain.acceleration; }},
      {"lens opacity 1", Entry::kPolycurve, [](Records& r) -> double& { return r.lens.p1; }},
      {"lens opacity 2", Entry::kPolycurve, [](Records& r) -> double& { return r.lens.p2; }},
      {"lens fountain acceleration", Entry::kPolycurve,
       [](Records& r) -> double& { return r.lensFountain.acceleration; }},
  };
  // Six entries of four matrices add 24 cases to the five above. With three bad values each, the
  // loop below makes 87 calls. The index is captured by value because the lambdas are called after
  // this loop has ended.
  for (int i = 0; i < 6; ++i) {
    const std::string entry = " entry " + std::to_string(i);
    cases.push_back({"pen matrix" + entry, Entry::kPolycurve,
                     [i](Records& r) -> double& { return r.pen.matrix.m[i]; }});
    cases.push_back({"object matrix" + entry, Entry::kPolycurve,
                     [i](Records& r) -> double& { return r.object.m[i]; }});
    cases.push_back({"transform" + entry, Entry::kTransform,
                     [i](Records& r) -> double& { return r.transform.m[i]; }});
    cases.push_back({"image matrix" + entry, Entry::kImage,
                     [i](Records& r) -> double& { return r.image.m[i]; }});
  }
  const auto call = [](const PortDriver& port, Entry entry, const Records& r) {
    const WPDFPortCallbackTable& t = *port.Table();
    UDIIMG image;
    const tagRECT place{0, kInch, kInch, 0};
    switch (entry) {
      case Entry::kTransform:
        return port.PushTransform(r.transform);
      case Entry::kImage:
        return t.drawImage(t.document, &r.attributes, &image, 0, &place, &r.image, nullptr, nullptr,
                           0);
      default:
        return port.DrawPolycurve(r.attributes, Square());
    }
  };
  // Finite, the same records are taken.
  for (Entry entry : {Entry::kPolycurve, Entry::kTransform, Entry::kImage}) {
    DrawingPort port;
    // This is the control for the cases below: it shows that a refusal there comes from the bad
    // number and not from an incomplete record. It rules out only the missing-argument answer, so
    // an entry may still answer something other than done.
    EXPECT_NE(call(port.Driver(), entry, Records()), PortResult::kMissingArgument);
  }
  for (const Case& c : cases) {
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
      // The port and the records are made anew for each value, so that exactly one number is bad
      // in each call and text from an earlier call cannot hide or cause a failure.
      DrawingPort port;
      port.document.textLayout.textObjectOpen = 1;
      Records records;
      c.value(records) = bad;
      EXPECT_EQ(call(port.Driver(), c.entry, records), PortResult::kMissingArgument)
          << c.name << " = " << bad;
      EXPECT_EQ(port.document.textLayout.textObjectOpen, 1) << c.name << " = " << bad;
      EXPECT_EQ(port.Text(), "") << c.name << " = " << bad;
    }
  }
}

TEST(PortCallbacks, PopOfATransformNeverPushedWritesNothing) {
  {
    DrawingPort port;
    // The answer differs from the one without a content stream, where a pop is simply done. Here
    // there is a stream, and a Q without its q would unbalance it.
    EXPECT_EQ(port.Driver().PopTransform(), PortResult::kGroupNotBegun);
    EXPECT_EQ(port.Text(), "");
  }
  // An open clip is no transform: the pop leaves it in force.
  DrawingPort port;
  const PortDriver driver = port.Driver();
  // A clip opens with q just as a transform does, so a Q written for the wrong pop would silently
  // end the clip. The port therefore has to know which kind of group is on top, and the expected
  // text ends without a Q.
  EXPECT_EQ(driver.PushClipRect({0, kInch, kInch, 0}), PortResult::kDone);
  EXPECT_EQ(driver.PopTransform(), PortResult::kGroupNotBegun);
  EXPECT_EQ(port.content->ClipDepth(), 1);
  EXPECT_EQ(port.Text(), "q\r\n0.0000 0.0000 72.0000 72.0000 re W\r\nn\r\n");
}

TEST(PortCallbacks, YieldReportsOneUnitOfWork) {
  DrawingPort port;
  testing::RecordingProgress progress;
  port.document.progress = &progress;
  // Each Yield counts as one unit of the four, so three calls report 25, 50 and 75 percent. The
  // call outside a page counts as well, and only its answer differs.
  port.document.progressTotal = 4;
  EXPECT_EQ(port.Driver().Yield(), PortResult::kNotHandled) << "during page drawing";
  EXPECT_EQ(port.Driver().Yield(), PortResult::kNotHandled);
  port.document.currentContext = nullptr;
  EXPECT_EQ(port.Driver().Yield(), PortResult::kDone) << "outside pages";
  EXPECT_EQ(progress.percents, (std::vector<int32_t>{25, 50, 75}));
}

TEST(PortCallbacks, MissingArgumentsAnswerWithoutCrashing) {
  DrawingPort port;
  const WPDFPortCallbackTable& t = *port.Driver().Table();
  void* doc = t.document;
  DISPATTRIB attributes;
  struct Case {
    const char* entry;
    int64_t answer;
    int64_t expected;
  };
  // The calls run in order while this array is being filled, and the loop below only compares
  // their answers. Drawing entries, yield and the clip escape report a missing argument by code,
  // whereas queries answer 0. Without a document the answer is a plain failure, even though the
  // attributes are given.
  const Case cases[] = {
      {"polycurve without attributes", t.drawPolycurve(doc, nullptr, 0, nullptr, nullptr, nullptr),
       PortResult::kMissingArgument},
      {"polycurve without points", t.drawPolycurve(doc, &attributes, 4, nullptr, nullptr, nullptr),
       PortResult::kMissingArgument},
      {"polycurve with a negative count",
       t.drawPolycurve(doc, &attributes, -1, nullptr, nullptr, nullptr),
       PortResult::kMissingArgument},
      {"image", t.drawImage(doc, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0),
       PortResult::kMissingArgument},
      {"mesh", t.drawMesh(doc, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr),
       PortResult::kMissingArgument},
      {"push transform", t.pushTransform(doc, nullptr), PortResult::kMissingArgument},
      {"yield", t.yield(doc, nullptr), PortResult::kMissingArgument},
      {"push clip", t.escape(doc, PortEscapeCode::kPushClip, nullptr, nullptr),
       PortResult::kMissingArgument},
      {"rectangle visible", t.isRectVisible(doc, nullptr), 0},
      {"raster size", t.getDeviceInfo(doc, 10, nullptr, nullptr), 0},
      {"overprint limit", t.getDeviceInfo(doc, 25, nullptr, nullptr), 0},
      {"host callbacks", t.getDeviceInfo(doc, 38, nullptr, nullptr), 0},
      {"lens", t.queryCapability(doc, 28, nullptr), 0},
      {"3D format", t.queryCapability(doc, 70, nullptr), 0},
      {"no document", t.drawPolycurve(nullptr, &attributes, 0, nullptr, nullptr, nullptr),
       PortResult::kFailed},
  };
  for (const Case& c : cases) EXPECT_EQ(c.answer, c.expected) << c.entry;
  EXPECT_EQ(port.Text(), "");
}

TEST(PortCallbacks, AfterCancelDrawingFailsAndNothingIsWritten) {
  DrawingPort port;
  int calls = 0;
  WPDFHostCallbacks block;
  // Both entries share one function that counts its calls through the context pointer. The counter
  // still being 0 at the end proves that a cancelled port does not reach the host.
  block.callback1 =
      block.callback2 = [](void*, void*, void* context) { return ++*static_cast<int*>(context); };
  block.context = &calls;
  port.document.hostCallbacks = &block;
  // Set before the first call, so each entry below meets the flag on entry.
  port.document.cancelled = true;
  PortDriver driver = port.Driver();
  DISPATTRIB attributes;
  attributes.fill = &kRed;
  const WPDFPortCallbackTable& t = *driver.Table();
  UDIIMG image;
  EXPECT_EQ(driver.DrawPolycurve(attributes, Square()), PortResult::kFailed);
  EXPECT_EQ(t.drawImage(t.document, &attributes, &image, 0, nullptr, nullptr, nullptr, nullptr, 0),
            PortResult::kFailed);
  // The image's address serves only as a non-null mesh pointer. It is not a mesh, so this call
  // depends on a cancelled port answering before it reads the data.
  EXPECT_EQ(t.drawMesh(t.document, nullptr, reinterpret_cast<const WCoonsMesh*>(&image), nullptr, 0,
                       nullptr, nullptr, nullptr),
            PortResult::kFailed);
  EXPECT_EQ(driver.PushTransform(MATRIX{}), PortResult::kFailed);
  // On a live port with nothing pushed, this pop answers kGroupNotBegun. The plain failure shows
  // that cancelling is tested before the stack of open groups.
  EXPECT_EQ(driver.PopTransform(), PortResult::kFailed);
  EXPECT_EQ(driver.PushClipRect({0, 10, 10, 0}), PortResult::kFailed);
  EXPECT_EQ(driver.PopClip(), PortResult::kFailed);
  EXPECT_EQ(driver.Escape(1000, nullptr), PortResult::kFailed);
  // The one query that does not turn to 0 or a failure: after a cancel a rectangle still counts as
  // visible.
  EXPECT_TRUE(driver.IsRectVisible({0, 10, 10, 0}));
  EXPECT_EQ(driver.HostCallback1(nullptr), 0);
  EXPECT_EQ(driver.HostCallback2(nullptr), 0);
  EXPECT_EQ(driver.QueryCapability(2), 0);
  EXPECT_EQ(driver.GetDeviceInfo(1), 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(port.Text(), "");
}

TEST(PortCallbacks, RectangleVisibilityAgainstEveryClip) {
  DrawingPort port;
  PortDriver driver = port.Driver();
  // A default record saves the graphics state without any clip area. It takes a place on the
  // stack, yet it must not count as an empty area that hides everything.
  EXPECT_EQ(driver.PushClip(ClipRecord{}), PortResult::kDone);
  EXPECT_TRUE(driver.IsRectVisible({5000, 6000, 7000, 5500})) << "a save-only clip hides nothing";
  // y up: the clip covers the lower left inch.
  EXPECT_EQ(driver.PushClipRect({0, kInch, kInch, 0}), PortResult::kDone);
  PymCrv::PolycurveT wedge;
  // The triangle has its corners at the origin, 2 inches to the right and 2 inches up. It reaches
  // further than the one-inch square pushed before it, so a rectangle can lie within its extent
  // and still be hidden by the square.
  wedge.MoveTo(0, 0).LineTo(2 * kInch, 0).LineTo(0, 2 * kInch).Close();
  EXPECT_EQ(driver.PushClipPath(wedge), PortResult::kDone);
  EXPECT_TRUE(driver.IsRectVisible({kInch / 4, kInch / 2, kInch / 2, kInch / 4}));
  // The rectangle surrounds both clips and has no corner inside them, so a test of corners alone
  // would wrongly call it hidden.
  EXPECT_TRUE(driver.IsRectVisible({-kInch, 2 * kInch, 2 * kInch, -kInch})) << "overlapping";
  EXPECT_FALSE(driver.IsRectVisible({2 * kInch, kInch / 2, 3 * kInch, 0})) << "beside the clip";
  // The bottom edge is one unit above the wedge's tip at 2 inches, so this rectangle misses both
  // clips, the wedge by the smallest possible distance.
  EXPECT_FALSE(driver.IsRectVisible({0, 3 * kInch, kInch, 2 * kInch + 1})) << "above the clip";
  EXPECT_EQ(driver.PopAllClips(), PortResult::kDone);
  // The same rectangle that was hidden beside the clip is visible again, so the earlier answer
  // came from the clips and not from the page size.
  EXPECT_TRUE(driver.IsRectVisible({2 * kInch, kInch / 2, 3 * kInch, 0}));
}

TEST(PortCallbacks, HostCallbacksCallTheBlockAndCountTheirDepth) {
  DrawingPort port;
  // The callbacks are lambdas without captures, so the context pointer is their only way to reach
  // this record.
  struct Seen {
    void* port = nullptr;
    void* data = nullptr;
    // The value -1 means that the second callback never ran, which keeps that case apart from its
    // two possible answers, 0 and 1.
    int64_t topLevel = -1;
    PortDriver* driver = nullptr;
  } seen;
  PortDriver driver = port.Driver();
  seen.driver = &driver;
  WPDFHostCallbacks block;
  block.callback1 = [](void* p, void* data, void* context) {
    auto& s = *static_cast<Seen*>(context);
    s.port = p;
    s.data = data;
    return 0;
  };
  block.callback2 = [](void*, void*, void* context) {
    auto& s = *static_cast<Seen*>(context);
    s.topLevel = s.driver->IsTopLevel() ? 1 : 0;
    return 0;
  };
  block.context = &seen;
  port.document.hostCallbacks = &block;
  int payload = 0;
  // The callback itself returns 0, yet the answer is 1: the driver reports that an entry was there
  // and was called, not what it returned.
  EXPECT_EQ(driver.HostCallback1(&payload), 1);
  EXPECT_EQ(seen.port, port.document.port);
  EXPECT_EQ(seen.data, &payload);
  EXPECT_TRUE(driver.IsTopLevel());
  // The depth is raised while the host's function runs, so a question asked from inside it sees a
  // nested call. It has to fall back afterwards, or the port would never count as top level again.
  EXPECT_EQ(driver.HostCallback2(nullptr), 1);
  EXPECT_EQ(seen.topLevel, 0) << "asked from inside the callback";
  EXPECT_EQ(port.document.hostCallbackDepth, 0);
  EXPECT_TRUE(driver.IsTopLevel());
  // The document keeps a pointer to the block, so clearing the entry here takes effect at once,
  // without setting the block again.
  block.callback1 = nullptr;
  EXPECT_EQ(driver.HostCallback1(&payload), 0) << "an empty entry is not called";
}

TEST(PortCallbacks, EntriesNotYetTakenAnswerNotHandled) {
  DrawingPort port;
  EXPECT_EQ(port.Driver().Escape(151, nullptr), PortResult::kNotHandled);
  port.document.currentContext = nullptr;
  // Unlike PopTransform, which answers done when there is no content stream, a clip pop fails
  // there. Callers cannot treat the two alike.
  EXPECT_EQ(port.Driver().PopClip(), PortResult::kFailed) << "no content stream";
}

}  // namespace
}  // namespace pympdf
