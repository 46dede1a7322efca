// The host's transparency groups (escape 144 between a group's begin and
// end) and symbols placed under a lens, as the port's content shows them.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "graphics/WPDFForm.h"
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
using testing::Filled;
using testing::In;
using testing::kInch;
using testing::kRed;

RUV_LENS Uniform(double percent) { return testing::TransparencyLens(&kRed, percent); }

struct TransparencyPort : DrawingPort {
  TransparencyPort() { fixture.settings().SetPDFVersion(1); }
};

TEST(TransparencyGroup, OutsideAGroupOrWithoutALensFillNothingIsWritten) {
  TransparencyPort port;
  const PortDriver driver = port.Driver();
  TransparencyGroupRecord record{Uniform(50)};
  EXPECT_EQ(driver.TransparencyGroup(record), PortResult::kGroupNotBegun);
  const tagRECT rect{0, kInch, kInch, 0};
  OBJECT_PROP properties;
  properties.rect = &rect;
  // Without a page the properties place nothing; the group opens all the same.
  driver.BeginGroup(&properties);
  RUV_FILL none;
  record.lens.fill = &none;
  EXPECT_EQ(driver.TransparencyGroup(record), PortResult::kDone);
  record.lens.fill = nullptr;
  EXPECT_EQ(driver.TransparencyGroup(record), PortResult::kDone);
  EXPECT_EQ(port.document.currentContext, port.content.get());
  ASSERT_EQ(driver.EndGroup(), PortResult::kDone);
  // A group the host gave no rectangle cannot hold the drawing.
  ASSERT_EQ(driver.BeginGroup(), PortResult::kDone);
  record.lens.fill = &kRed;
  EXPECT_EQ(driver.TransparencyGroup(record), PortResult::kFailed);
  ASSERT_EQ(driver.EndGroup(), PortResult::kDone);
  EXPECT_EQ(port.Text(), "q\r\nQ\r\nq\r\nQ\r\n");
}

// The enclosing stream selects the lens's state, moves to page points and
// paints the group, and what the host draws until the group's end lands
// in the group; a second 144 for the same group is refused.
TEST(TransparencyGroup, GroupDrawingGoesIntoAFormUnderTheLens) {
  TransparencyPort port;
  const PortDriver driver = port.Driver();
  const tagRECT rect{kInch, 2 * kInch, 3 * kInch, kInch};
  OBJECT_PROP properties;
  properties.rect = &rect;
  // Without a page the properties place nothing; the group opens all the same.
  driver.BeginGroup(&properties);
  const TransparencyGroupRecord record{Uniform(50)};
  ASSERT_EQ(driver.TransparencyGroup(record), PortResult::kDone);
  WPDFMarkingContext* form = port.document.currentContext;
  ASSERT_NE(form, port.content.get());
  EXPECT_EQ(port.document.textLayout.target, form);
  EXPECT_EQ(driver.TransparencyGroup(record), PortResult::kFailed);
  EXPECT_EQ(driver.DrawPolycurve(Filled(kRed), testing::Square(1.5, 1.75, 2.5, 1.25)),
            PortResult::kDone);
  // Left open by the host: closed with the group.
  EXPECT_EQ(driver.PushClipRect({kInch, 2 * kInch, 2 * kInch, kInch}), PortResult::kDone);
  ASSERT_EQ(driver.EndGroup(), PortResult::kDone);
  EXPECT_EQ(port.document.currentContext, port.content.get());

  const std::string text = port.Text();
  EXPECT_TRUE(std::regex_match(
      text, std::regex("q\r\n/GS(\\d+) gs\r\n1\\.00000 0\\.00000 0\\.00000 1\\.00000 0\\.0000 "
                       "0\\.0000 cm\r\n/Fm\\d+ Do\r\nQ\r\n")))
      << text;
  const std::string inside = testing::ContentStreamText(*form);
  EXPECT_EQ(inside.rfind("1.00000 0.00000 0.00000 1.00000 72.0000 72.0000 cm\r\n", 0), 0u)
      << inside;
  // The square, 0.5 inch into the group's rectangle.
  EXPECT_NE(inside.find("36.0000 18.0000 m\r\n"), std::string::npos) << inside;
  EXPECT_TRUE(testing::Balanced(inside)) << inside;
  const auto& states = port.content->Resources()->Resources(WPDFResources::Category::ExtGStates);
  ASSERT_FALSE(states.empty());
  const std::string state = testing::WrittenBytes(
      [&](WPDFFile* f) { return states.back()->WriteObject(f); });
  EXPECT_NE(state.find("/ca 0.500\r\n/CA 0.500"), std::string::npos) << state;
}

TEST(TransparencyGroup, SymbolUnderAUniformLensSelectsItsOpacityBetweenPlacementAndClip) {
  TransparencyPort port;
  const PortDriver driver = port.Driver();
  ASSERT_EQ(driver.BeginSymbol(1, {kInch, 2 * kInch, 3 * kInch, kInch}), PortResult::kDone);
  ASSERT_EQ(driver.EndSymbol(), PortResult::kDone);
  SymbolPlacement placement;
  placement.id = 1;
  const RUV_LENS lens = Uniform(50);
  placement.lens = &lens;
  const int32_t keep = 1;
  const ClipRecord clip = ClipRecord::Rectangle({0, kInch, kInch, 0});
  placement.clip = &clip;
  placement.keepPrevious = &keep;
  ASSERT_EQ(driver.PlaceSymbol(placement), PortResult::kDone);
  const std::string text = port.Text();
  EXPECT_TRUE(std::regex_match(
      text, std::regex("q\r\n[^\r]* cm\r\n/GS\\d+ gs\r\nq\r\n0\\.0000 0\\.0000 72\\.0000 72\\.0000 "
                       "re W\r\nn\r\n/Fm\\d+ Do\r\nQ\r\nQ\r\n")))
      << text;
  const auto& states = port.content->Resources()->Resources(WPDFResources::Category::ExtGStates);
  ASSERT_FALSE(states.empty());
  EXPECT_NE(testing::WrittenBytes([&](WPDFFile* f) { return states.back()->WriteObject(f); })
                .find("/ca 0.500\r\n/CA 0.500"),
            std::string::npos);
}

}  // namespace
}  // namespace pympdf
