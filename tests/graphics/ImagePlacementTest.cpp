// The geometry of an image's placement: the matrix of its unit square,
// and the pixels a visible part of it covers.

#include <gtest/gtest.h>

#include <optional>

#include "graphics/image/WPDFImagePlacement.h"

namespace pympdf {
namespace {

using Crop = WPDFImagePlacement::PixelCrop;

TEST(ImagePlacement, UnitSquareCoversThePlacementInPoints) {
  const tagRECT inch{0, 254000, 254000, 0};
  struct Case {
    const char* name;
    tagRECT placement, frame, origin;
    MATRIX matrix;
    double expected[6];
  };
  const double s = 254001.0 * 72 / 254000;  // both edges inside: 72.00028
  const double half = 127000.0 * 72 / 254000;
  const Case cases[] = {
      {"an inch", inch, inch, {}, {}, {s, 0, 0, 0, s, 0}},
      {"relative to the origin", inch, inch, {-127000, 0, 0, -127000}, {},
       {s, 0, half, 0, s, half}},
      // A quarter turn about the frame's lower left corner (at 127000, 0),
      // not about the page's.
      {"turned about the frame",
       {127000, 254000, 381000, 0},
       {127000, 254000, 381000, 0},
       {},
       {{0, -1, 0, 1, 0, 0}},
       {0, -s, half, s, 0, 0}},
  };
  for (const Case& c : cases) {
    const MATRIX m = WPDFImagePlacement::PlacementMatrix(c.placement, c.matrix, c.frame, c.origin);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(m.m[i], c.expected[i], 1e-9) << c.name << " " << i;
  }
}

TEST(ImagePlacement, VisiblePixelsSnapOutwardsAndStayInTheRaster) {
  const tagRECT placement{0, 1000, 1000, 0};  // 10 × 10 pixels of 100 units
  struct Case {
    const char* name;
    tagRECT placement, visible;
    int32_t width, height;
    std::optional<Crop> expected;
  };
  const Case cases[] = {
      {"inner part", placement, {150, 820, 640, 210}, 10, 10,
       Crop{1, 2, 6, 7, {100, 900, 700, 200}}},
      // A frame reaching beyond the placement crops only what is there.
      {"frame beyond the placement", placement, {-500, 1500, 450, 500}, 10, 10,
       Crop{0, 5, 5, 5, {0, 1000, 500, 500}}},
      {"misses the placement", placement, {2000, 3000, 2500, 2000}, 10, 10, std::nullopt},
      {"placement of no width", {0, 1000, 0, 0}, {0, 1000, 0, 0}, 10, 10, std::nullopt},
      {"empty raster", placement, {150, 820, 640, 210}, 0, 10, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Crop> crop =
        WPDFImagePlacement::VisiblePixels(c.width, c.height, c.placement, c.visible);
    ASSERT_EQ(crop.has_value(), c.expected.has_value()) << c.name;
    if (!crop) continue;
    EXPECT_EQ(crop->x, c.expected->x) << c.name;
    EXPECT_EQ(crop->y, c.expected->y) << c.name;
    EXPECT_EQ(crop->width, c.expected->width) << c.name;
    EXPECT_EQ(crop->height, c.expected->height) << c.name;
    EXPECT_EQ(crop->visible, c.expected->visible) << c.name;
  }
}

}  // namespace
}  // namespace pympdf
