#pragma once
// The benchmark's drawing: P pages of N shapes, each a closed path of cubic
// Bezier segments with a uniform RGB fill and a stroked outline, some of
// them inside clipped groups. Coordinates are in host units (1/254000 inch)
// so that both writers draw exactly the same points.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

inline constexpr int32_t kUnitsPerInch = 254000;
inline constexpr int32_t kPageWidth = 2159000;  // US Letter
inline constexpr int32_t kPageHeight = 2794000;

inline double ToPoints(int32_t units) { return units * 72.0 / kUnitsPerInch; }

struct Point {
  int32_t x;
  int32_t y;
};

struct Rgb {
  uint8_t r, g, b;
};

struct Shape {
  // start, then three points per cubic segment; the last segment ends at start.
  std::vector<Point> points;
  Rgb fill;
  Rgb stroke;
  int32_t strokeWidth;  // host units
};

struct Group {
  Point clipLow, clipHigh;  // the clip rectangle, y upwards
  std::size_t first, count;  // the shapes inside it
};

struct Page {
  std::vector<Shape> shapes;
  std::vector<Group> groups;  // disjoint, ascending
};

// Page index (0-based) of a scene of shapesPerPage shapes a page: the same
// page for the same arguments, whatever the machine. Pages are made one at
// a time so that the memory measured is the writer's, not the scene's.
Page MakePage(int index, int shapesPerPage, uint32_t seed = 20261226);

// Walks a page in drawing order: the shapes, each group's shapes between
// the begin and the end of its clip.
template <typename DrawShape, typename BeginClip, typename EndClip>
void DrawInOrder(const Page& page, DrawShape&& draw, BeginClip&& beginClip, EndClip&& endClip) {
  std::size_t next = 0;
  for (const Group& group : page.groups) {
    for (; next < group.first; ++next) draw(page.shapes[next]);
    beginClip(group);
    for (; next < group.first + group.count; ++next) draw(page.shapes[next]);
    endClip();
  }
  for (; next < page.shapes.size(); ++next) draw(page.shapes[next]);
}

// The command line of every benchmark program: PAGES SHAPES OUTPUT and,
// for a writer that can choose, COMPRESS (0 or 1).
struct Arguments {
  int pages = 0;
  int shapes = 0;
  const char* output = nullptr;
  bool compress = false;
};
// Prints the usage and answers false when arguments are missing.
bool ParseArguments(int argc, char** argv, bool takesCompress, Arguments& arguments);

}  // namespace bench
