#include "fonts/WPDFTextLayout.h"

#include <gtest/gtest.h>

#include "graphics/WPDFMarkingContext.h"
#include "support/TestContext.h"

namespace pympdf {
namespace {

TEST(TextLayout, NewPageStartsFromTheInitialStateWithNothingSaved) {
  WPDFTextLayout layout;
  layout.state.fontSize = 12;
  layout.SaveState();  // a "q" an earlier page never closed
  layout.state.horizontalScaling = 80;
  layout.textObjectOpen = 1;
  testing::TestContext document;
  WPDFMarkingContext pageContent(&document, 1, 0, nullptr, {}, "PageContents");

  layout.BeginPage(&pageContent);
  EXPECT_EQ(layout.target, &pageContent);
  EXPECT_EQ(layout.textObjectOpen, 0);
  EXPECT_EQ(layout.state.horizontalScaling, 100.0);
  EXPECT_TRUE(layout.savedStates.empty());
  // The earlier page's saved state cannot come back on this one.
  layout.RestoreState();
  EXPECT_EQ(layout.state.fontSize, 0);
}

}  // namespace
}  // namespace pympdf
