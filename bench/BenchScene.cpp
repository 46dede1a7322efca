/*
 * Makes pages of pseudo-random closed curves with clip rectangles over some of them, and reads the
 * programs' command line. MakePage seeds one generator and hands it by reference to MakeShape for
 * one shape after another, then draws the clip rectangles from the same generator. The order of
 * the draws is therefore part of the result: one draw added, dropped or moved changes what follows
 * it on the page.
 */
#include "BenchScene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {

// A small generator with a fixed algorithm, so the scene never depends on
// the standard library's distributions.
class Random {
 public:
  // A zero state would stay zero under the shifts and XORs; the + 1 makes seed 0 start from 1.
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Both ends are included: Between(3, 6) takes Next() % 4, which is 0 to 3, and adds 3. Needs low
  // <= high.
  int32_t Between(int32_t low, int32_t high) {
    return low + static_cast<int32_t>(Next() % static_cast<uint32_t>(high - low + 1));
  }

 private:
  uint32_t state_;
};

Shape MakeShape(Random& random) {
  Shape shape;
  // The largest radius, 84666, times the largest scale, 1.39, is about 117686, less than this
  // margin of 127000, so the points stay on the page.
  const int32_t margin = kUnitsPerInch / 2;
  const Point centre{random.Between(margin, kPageWidth - margin),
                     random.Between(margin, kPageHeight - margin)};
  const int32_t radius = random.Between(kUnitsPerInch / 20, kUnitsPerInch / 3);
  const int segments = random.Between(3, 6);
  auto onCircle = [&](double angle, double scale) {
    return Point{centre.x + static_cast<int32_t>(std::lround(std::cos(angle) * radius * scale)),
                 centre.y + static_cast<int32_t>(std::lround(std::sin(angle) * radius * scale))};
  };
  const double step = 2 * M_PI / segments;
  shape.points.push_back(onCircle(0, 1.0));
  for (int s = 0; s < segments; ++s) {
    const double a = s * step;
    shape.points.push_back(onCircle(a + step / 3, 0.6 + (random.Next() % 80) / 100.0));
    shape.points.push_back(onCircle(a + 2 * step / 3, 0.6 + (random.Next() % 80) / 100.0));
    // The last segment reuses the first point itself, so rounding cannot leave a gap.
    shape.points.push_back(s + 1 == segments ? shape.points.front() : onCircle(a + step, 1.0));
  }
  shape.fill = {static_cast<uint8_t>(random.Next()), static_cast<uint8_t>(random.Next()),
                static_cast<uint8_t>(random.Next())};
  shape.stroke = {static_cast<uint8_t>(random.Next() / 4), static_cast<uint8_t>(random.Next() / 4),
                  static_cast<uint8_t>(random.Next() / 4)};
  shape.strokeWidth = random.Between(kUnitsPerInch / 144, kUnitsPerInch / 18);
  return shape;
}

}  // namespace

Page MakePage(int index, int shapesPerPage, uint32_t seed) {
  Random random(seed + static_cast<uint32_t>(index) * 7919u);
  Page page;
  page.shapes.reserve(static_cast<size_t>(shapesPerPage));
  for (int i = 0; i < shapesPerPage; ++i) page.shapes.push_back(MakeShape(random));
  // Four clipped groups, each over a tenth of the shapes.
  const size_t groupSize = page.shapes.size() / 10;
  // With 1000 shapes the groups start at 0, 200, 400 and 600 and hold 100 each, so unclipped runs
  // lie between them; below 10 shapes there are none.
  for (size_t g = 0; g < 4 && groupSize > 0; ++g) {
    const Point low{random.Between(0, kPageWidth / 2), random.Between(0, kPageHeight / 2)};
    const Point high{low.x + random.Between(kUnitsPerInch, kPageWidth / 2),
                     low.y + random.Between(kUnitsPerInch, kPageHeight / 2)};
    page.groups.push_back({low, high, g * 2 * groupSize, groupSize});
  }
  return page;
}

bool ParseArguments(int argc, char** argv, bool takesCompress, Arguments& arguments) {
  if (argc < (takesCompress ? 5 : 4)) {
    std::fprintf(stderr, "usage: %s PAGES SHAPES OUTPUT%s\n", argv[0],
                 takesCompress ? " COMPRESS(0|1)" : "");
    return false;
  }
  arguments.pages = std::atoi(argv[1]);
  arguments.shapes = std::atoi(argv[2]);
  arguments.output = argv[3];
  // takesCompress is tested first, so argv[4] is read only when the count above covered it.
  arguments.compress = takesCompress && std::atoi(argv[4]) != 0;
  return true;
}

}  // namespace bench
