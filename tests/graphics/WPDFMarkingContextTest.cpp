/*
 * Drives a marking context through saves, matrices, layers, clips and transforms, and compares the
 * content stream's text with the exact operators expected. A context is prepared first and then,
 * where text matters, given the document's text layout; both sides work on that one layout, so a
 * test can set its open-text flag or text state directly and see what the context does with it.
 * Page content runs from BeginPageContent through the pushes to EndPageContent, which closes what
 * is still open. Layers also need the document's current page, because the page supplies their
 * property name.
 */
#include "graphics/WPDFMarkingContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/WPDFAppDocument.h"
#include "pdf/document/WPDFPage.h"
#include "support/ContentStreamText.h"
#include "support/SettingsDocument.h"
#include "support/TestContext.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::SettingsDocument;
using testing::WrittenBytes;

// The four factors are written with five decimals and the two translations with four. A page's
// content opens with this line, and an identity transform that is pushed writes it too.
constexpr const char* kIdentityCm = "1.00000 0.00000 0.00000 1.00000 0.0000 0.0000 cm\r\n";

// The null argument gives the context no resource collection, so PrepareData makes it one of its
// own. The box is empty unless a test depends on coordinates.
std::unique_ptr<WPDFMarkingContext> OpenContext(WPDFContentContext& document, tagRECT box = {}) {
  auto context = std::make_unique<WPDFMarkingContext>(&document, document.NextObjectNumber(), 0,
                                                      nullptr, box, "PageContents");
  EXPECT_TRUE(context->PrepareData());
  return context;
}

TEST(MarkingContext, WithoutTextLayoutWritesTheOperatorsAlone) {
  testing::TestContext document;
  auto context = OpenContext(document);
  EXPECT_TRUE(context->SaveState());
  EXPECT_TRUE(context->RestoreState());
  EXPECT_TRUE(context->RestoreState()) << "\"Q\" is written even when nothing was saved";
  MATRIX m;
  // Each element holds its index plus one, so the written operands show which element went where:
  // 4.00000 in second place is m3.
  for (int i = 0; i < 6; ++i) m.m[i] = i + 1;
  EXPECT_TRUE(context->ConcatMatrix(m));
  // The sign of a negative zero survives formatting, so m2 appears as -0.0000 in fifth place. The
  // 0.123456 in m4 is rounded to five decimals, 0.12346.
  m.m[2] = -0.0;
  m.m[4] = 0.123456;
  EXPECT_TRUE(context->ConcatMatrix(m));
  // With no text layout attached there is no text object to close, so EndText succeeds and adds
  // nothing to the stream.
  EXPECT_EQ(context->EndText(), WPDFMarkingContext::kDone);
  // Operands m0 m3 m1 m4, then the translations m2 m5.
  EXPECT_EQ(testing::ContentStreamText(*context),
            "q\r\nQ\r\nQ\r\n"
            "1.00000 4.00000 2.00000 5.00000 3.0000 6.0000 cm\r\n"
            "1.00000 4.00000 2.00000 0.12346 -0.0000 6.0000 cm\r\n");
}

TEST(MarkingContext, OpenTextObjectIsClosedBeforeStateAndMatrixOperators) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because none of the lambdas below captures anything; each
    // gets the context as its argument.
    bool (*write)(WPDFMarkingContext&);
    const char* text;
  };
  // The expected text starts with "ET" in each case because a text object must end before these
  // operators. EndPageContent adds nothing else here, since no page content was begun and nothing
  // was pushed.
  const Case cases[] = {
      {"q", [](WPDFMarkingContext& c) { return c.SaveState(); }, "ET\r\nq\r\n"},
      {"Q", [](WPDFMarkingContext& c) { return c.RestoreState(); }, "ET\r\nQ\r\n"},
      {"cm", [](WPDFMarkingContext& c) { return c.ConcatMatrix(MATRIX{}); },
       "ET\r\n1.00000 0.00000 0.00000 1.00000 0.0000 0.0000 cm\r\n"},
      {"EndText", [](WPDFMarkingContext& c) { return c.EndText() == 0; }, "ET\r\n"},
      {"EndPageContent", [](WPDFMarkingContext& c) { return c.EndPageContent() == 0; }, "ET\r\n"},
  };
  for (const Case& c : cases) {
    testing::TestContext document;
    auto context = OpenContext(document);
    context->textLayout = &document.textLayout;
    // The flag is set by hand, with no "BT" written, so the stream holds only what the call under
    // test adds.
    document.textLayout.textObjectOpen = 1;
    EXPECT_TRUE(c.write(*context)) << c.name;
    EXPECT_EQ(document.textLayout.textObjectOpen, 0) << c.name;
    // Closed once: a second operator of the same kind writes no "ET".
    EXPECT_EQ(context->EndText(), WPDFMarkingContext::kDone);
    EXPECT_EQ(testing::ContentStreamText(*context), c.text) << c.name;
  }
}

// SaveState keeps a copy of the whole text state and RestoreState brings the latest copy back, in
// step with "q" and "Q". The sizes 12, 20 and 30 mark the three levels.
TEST(MarkingContext, TextStateFollowsSaveAndRestore) {
  testing::TestContext document;
  auto context = OpenContext(document);
  WPDFTextLayout& layout = document.textLayout;
  context->textLayout = &layout;

  layout.state.fontSize = 12;
  layout.state.renderingMode = 7;
  ASSERT_TRUE(context->SaveState());
  layout.state.fontSize = 20;
  layout.state.charSpacing = 1.5;
  ASSERT_TRUE(context->SaveState());
  layout.state.fontSize = 30;
  // The line matrix is changed after the second save to show that it returns with the rest of the
  // state: the first restore brings m2 back to 0.
  layout.state.lineMatrix.m[2] = 99;

  ASSERT_TRUE(context->RestoreState());
  EXPECT_EQ(layout.state.fontSize, 20);
  EXPECT_EQ(layout.state.charSpacing, 1.5);
  EXPECT_EQ(layout.state.lineMatrix.m[2], 0);
  ASSERT_TRUE(context->RestoreState());
  // The second restore reaches the state of the first save: size 12, the character spacing of 0
  // from before 1.5 was set, and rendering mode 7, which was never changed in between.
  EXPECT_EQ(layout.state.fontSize, 12);
  EXPECT_EQ(layout.state.charSpacing, 0);
  EXPECT_EQ(layout.state.renderingMode, 7u);
  // Each restore also removes the copy it used. The next one therefore finds nothing saved and
  // takes the initial state, with a horizontal scaling of 100 and not 0.
  EXPECT_TRUE(layout.savedStates.empty());

  // Nothing saved: the initial state, and still a "Q".
  layout.state.horizontalScaling = 50;
  ASSERT_TRUE(context->RestoreState());
  EXPECT_EQ(layout.state.fontSize, 0);
  EXPECT_EQ(layout.state.horizontalScaling, 100.0);
  EXPECT_EQ(layout.state.renderingMode, 0u);
  EXPECT_EQ(layout.state.font, nullptr);
  const MATRIX identity;
  for (int i = 0; i < 6; ++i) EXPECT_EQ(layout.state.lineMatrix.m[i], identity.m[i]);
  EXPECT_EQ(testing::ContentStreamText(*context), "q\r\nq\r\nQ\r\nQ\r\nQ\r\n");
}

// A page whose layers are named without optional-content groups.
class LayerPage : public WPDFPage {
 public:
  LayerPage(WPDFFileContext* document, std::u16string name)
      : WPDFPage(document, document->NextObjectNumber(), 1, nullptr, 1, true),
        name_(std::move(name)) {}
  // An empty name is the sign that no layer could be added. It comes back for a null layer, or
  // when the test gave the page an empty name, and BeginLayer then reports failure.
  std::u16string AddLayer(const WPDFLayerDescription* layer, WPDFResources&) override {
    return layer != nullptr ? name_ : std::u16string();
  }
  // The count lets a test see whether the context passed the end of a layer on to its page, which
  // it should do only for a layer that was begun.
  bool EndLayer() override {
    ++ends;
    return true;
  }
  int ends = 0;

 private:
  std::u16string name_;
};

// Marked content and text objects nest: "BDC" and "EMC" each end an open
// text object first. A layer that wrote no "BDC" gets no "EMC".
TEST(MarkingContext, LayersAreMarkedContentWithTheirPropertyName) {
  const WPDFLayerDescription layer{u"Layer 1"};
  struct Case {
    const char16_t* pageName;
    const WPDFLayerDescription* layer;
    int32_t begin;
    int32_t end;
    const char* text;
  };
  // A null layer and an empty page name fail alike: BeginLayer answers 100, and EndLayer answers
  // 101 because no layer is open. Neither writes an "ET", so a failed call leaves the open text
  // object as it was.
  const Case cases[] = {
      {u"/Pr12", &layer, 0, 0, "ET\r\n/OC /Pr12 BDC\r\nET\r\nEMC\r\n"},
      {u"/Pr12", nullptr, 100, 101, ""},
      {u"", &layer, 100, 101, ""},
  };
  for (const Case& c : cases) {
    testing::TestContext document;
    LayerPage page(&document, c.pageName);
    document.currentPage = &page;
    auto context = OpenContext(document);
    context->textLayout = &document.textLayout;
    document.textLayout.textObjectOpen = 1;
    EXPECT_EQ(context->BeginLayer(c.layer), c.begin);
    // BeginLayer has closed the text object in the first case, so it is opened again to show that
    // "EMC" is preceded by an "ET" of its own.
    document.textLayout.textObjectOpen = 1;
    EXPECT_EQ(context->EndLayer(), c.end);
    EXPECT_EQ(page.ends, c.end == 0 ? 1 : 0);
    // The failing cases leave the flag set, so it is cleared before the stream is read.
    document.textLayout.textObjectOpen = 0;
    EXPECT_EQ(testing::ContentStreamText(*context), c.text);
  }
  // Without a current page there is nothing to name the layer.
  testing::TestContext document;
  auto context = OpenContext(document);
  EXPECT_EQ(context->BeginLayer(&layer), WPDFMarkingContext::kFailed);
}

TEST(MarkingContext, PagePrologueAndEpilogue) {
  // 8.5 x 11 inch with a bleed of 1/8 inch: 9 points all round.
  const char* kBleedClip = "q\r\n-9.0000 -9.0000 630.0000 810.0000 re W*\r\nn\r\n";
  // The rendering intent's state, named by the number it takes after the
  // page's and the content stream's.
  const char* kIntentState = "/GS3 gs\r\n";
  struct Case {
    const char* name;
    int32_t pdfVersion;
    bool includeBleed;
    int clipsLeftOpen;  // pushed by the host and never popped
    int transformsLeftOpen;  // pushed after the clips
    bool layerLeftOpen;  // begun before the clips
    bool textLeftOpen;
    const char* prologue;  // after the identity "cm", before the intent
    const char* epilogue;
  };
  // The epilogue closes from the inside out: text first, then the pushes, then the bleed clip. Two
  // clips, one transform and the bleed make four "Q". In the last case "EMC" stands between two
  // "Q" because the layer was begun inside the bleed's "q" but before the clip.
  const Case cases[] = {
      {"no bleed", 1, false, 0, 0, false, false, "", ""},
      {"bleed", 1, true, 0, 0, false, false, kBleedClip, "Q\r\n"},
      {"PDF 1.3 bleed", 0, true, 0, 0, false, false, kBleedClip, "Q\r\n"},
      {"open clips", 1, false, 2, 0, false, false, "", "Q\r\nQ\r\n"},
      {"open transforms", 1, false, 0, 2, false, false, "", "Q\r\nQ\r\n"},
      {"open clips, transforms and text, bleed", 1, true, 2, 1, false, true, kBleedClip,
       "ET\r\nQ\r\nQ\r\nQ\r\nQ\r\n"},
      {"open layer, clip and text, bleed", 2, true, 1, 0, true, true, kBleedClip,
       "ET\r\nQ\r\nEMC\r\nQ\r\n"},
  };
  for (const Case& c : cases) {
    SettingsDocument fixture;
    IPDFSettings& settings = fixture.settings();
    settings.SetPortability(1);  // no ASCII stage: the text is read back as written
    settings.SetPDFVersion(c.pdfVersion);
    settings.SetIncludeBleed(c.includeBleed);
    // 31750 / 254000 * 72 is 9 points, the distance by which the clip reaches beyond the page on
    // each side.
    settings.SetBleed(31750);
    WPDFDocument& document = fixture.document;
    auto app = std::make_shared<WPDFAppDocument>();
    // In host units this is 612 by 792 points. With 9 points added on both sides the clip is 630
    // by 810, starting at -9, -9.
    app->SetPageSizes({{2159000, 2794000}});
    WPDFPage page(&document, document.NextObjectNumber(), 1, app, 1, true);
    document.currentPage = &page;
    auto context = OpenContext(document, page.ContentBox());
    context->textLayout = &document.textLayout;

    EXPECT_EQ(context->BeginPageContent(), WPDFMarkingContext::kDone) << c.name;
    std::string pushes;
    if (c.layerLeftOpen) {
      const WPDFLayerDescription layer{u"Left open"};
      ASSERT_EQ(context->BeginLayer(&layer), WPDFMarkingContext::kDone);
      // The property name ends in the object number of the layer's group. That number depends on
      // what was allocated before, so it is read back from the document.
      pushes += "/OC /Pr" +
                std::to_string(document.optionalContent.Groups().front()->ObjectNumber()) +
                " BDC\r\n";
    }
    for (int i = 0; i < c.clipsLeftOpen; ++i) {
      // A default clip record carries no path, so the push writes only "q" but still has to be
      // matched by a "Q".
      const ClipRecord saveOnly;
      ASSERT_EQ(context->PushClip(&saveOnly, 1), WPDFMarkingContext::kDone);
      pushes += "q\r\n";
    }
    for (int i = 0; i < c.transformsLeftOpen; ++i) {
      // An identity matrix is not skipped: the push writes "q" and then the "cm" line.
      ASSERT_EQ(context->PushTransform(MATRIX{}), WPDFMarkingContext::kDone);
      pushes += std::string("q\r\n") + kIdentityCm;
    }
    // The flag is set after the pushes so that the "ET" belongs to the epilogue; an operator that
    // closes text would otherwise have written it earlier.
    document.textLayout.textObjectOpen = c.textLeftOpen ? 1 : 0;
    EXPECT_EQ(context->EndPageContent(), WPDFMarkingContext::kDone) << c.name;
    EXPECT_EQ(context->ClipDepth(), 0);
    EXPECT_EQ(testing::ContentStreamText(*context),
              kIdentityCm + std::string(c.prologue) + kIntentState + pushes + c.epilogue)
        << c.name;
  }
}

TEST(MarkingContext, HostCoordinatesArePointsFromTheOriginBox) {
  testing::TestContext document;
  // The box is given as left, top, right, bottom, and its lower left corner is the zero point. For
  // x, (254000 + 254000) / 254000 * 72 is 144; for y, (0 + 127000) / 254000 * 72 is 36.
  const tagRECT box{-254000, 508000, 254000, -127000};
  WPDFMarkingContext context(&document, document.NextObjectNumber(), 0, nullptr, box, "Form");
  EXPECT_EQ(context.Box(), box);
  EXPECT_EQ(context.Origin(), box);
  EXPECT_DOUBLE_EQ(context.PointsX(-254000), 0.0);
  EXPECT_DOUBLE_EQ(context.PointsX(254000), 144.0);
  EXPECT_DOUBLE_EQ(context.PointsY(-127000), 0.0);
  EXPECT_DOUBLE_EQ(context.PointsY(0), 36.0);
}

TEST(MarkingContext, OwnsACollectionOnlyWhenNoneIsGiven) {
  testing::TestContext document;
  // The document's collection has to exist before PrepareData runs, because it becomes the parent
  // of the collection that the form creates for itself.
  document.documentResources = std::make_unique<WPDFResources>(&document, nullptr);
  WPDFMarkingContext form(&document, document.NextObjectNumber(), 0, nullptr, {}, "Form");
  EXPECT_EQ(form.Resources(), nullptr);
  ASSERT_TRUE(form.PrepareData());
  ASSERT_NE(form.Resources(), nullptr);
  EXPECT_EQ(form.Resources()->Parent(), document.documentResources.get());

  // The context keeps using this very object and not a copy, as the pointer comparison shows, so
  // it is declared first and outlives the context.
  WPDFResources given(&document, nullptr);
  WPDFMarkingContext content(&document, document.NextObjectNumber(), 0, &given, {}, "PageContents");
  ASSERT_TRUE(content.PrepareData());
  EXPECT_EQ(content.Resources(), &given);
}

}  // namespace
}  // namespace pympdf
