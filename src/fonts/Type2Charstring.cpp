/*
 * Turns a glyph outline into a Type 2 charstring. EncodeType2Charstring marks each node as a move,
 * line, curve or subpath end, then the Encoder writes each point relative to the last one, so the
 * current point must follow all that is written.
 */
#include "fonts/Type2Charstring.h"

#include <algorithm>
#include <cstdlib>

#include "fonts/WPDFCFFObject.h"
#include "pympdf/Polycurve.h"

namespace pympdf {

namespace {

constexpr uint8_t kRLineTo = 5;
constexpr uint8_t kRRCurveTo = 8;
constexpr uint8_t kEndChar = 14;
constexpr uint8_t kRMoveTo = 21;
// Two coordinates within this limit differ by at most 32766, which fits the signed 16-bit whole
// part of a number.
constexpr int32_t kMaxCoordinate = 16383;

enum class Mark : uint8_t { Move, Line, Curve, Closing };

class Encoder {
 public:
  explicit Encoder(std::vector<uint8_t>& out) : out_(out) {}

  void Segment(uint8_t op, std::initializer_list<tagPOINT> to) {
    for (const tagPOINT& p : to) {
      EncodeType2Number(out_, p.x - current_.x);
      EncodeType2Number(out_, p.y - current_.y);
      current_ = p;
    }
    out_.push_back(op);
  }
  void SetCurrent(tagPOINT p) { current_ = p; }

 private:
  std::vector<uint8_t>& out_;
  tagPOINT current_{0, 0};
};

bool Representable(std::span<const tagPOINT> points) {
  return std::all_of(points.begin(), points.end(), [](const tagPOINT& p) {
    return std::abs(p.x) <= kMaxCoordinate && std::abs(p.y) <= kMaxCoordinate;
  });
}

}  // namespace

void EncodeType2Number(std::vector<uint8_t>& out, int32_t value) {
  if (EncodeCFFShortInteger(out, value)) return;
  const auto u = static_cast<uint32_t>(value);
  // The prefix 255 starts a 16.16 fixed number with a zero fraction: 20000 would become 255, 78,
  // 32, 0, 0.
  out.insert(out.end(), {255, static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u), 0, 0});
}

std::vector<uint8_t> EncodeType2Charstring(std::span<const tagPOINT> points,
                                           std::span<const uint8_t> nodes, int32_t width) {
  std::vector<uint8_t> out;
  // The width goes first, as an extra operand ahead of the first move or endchar.
  EncodeType2Number(out, width);
  const size_t n = std::min(points.size(), nodes.size());
  if (n == 0 || !Representable(points.first(n))) {
    out.push_back(kEndChar);
    return out;
  }

  std::vector<Mark> marks(n);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t kind = PymCrv::NodeType::Kind(nodes[i]);
    if (kind == PymCrv::NodeType::kMove || i == 0) {
      // A new move turns the node before it into the end of its subpath.
      if (i > 0) marks[i - 1] = Mark::Closing;
      marks[i] = Mark::Move;
    } else {
      marks[i] = kind == PymCrv::NodeType::kLine ? Mark::Line : Mark::Curve;
    }
  }
  marks[n - 1] = Mark::Closing;

  int32_t minX = points[0].x;
  for (size_t i = 1; i < n; ++i) minX = std::min(minX, points[i].x);
  out.reserve(out.size() + 8 + n * 6);
  EncodeType2Number(out, minX);
  EncodeType2Number(out, 0);
  out.push_back(kRMoveTo);

  Encoder encoder(out);
  // The move just written ended at (minX, 0), so the first outline point must be measured from
  // there.
  encoder.SetCurrent({minX, 0});
  tagPOINT subpathStart = points[0];
  for (size_t i = 0; i < n;) {
    const tagPOINT& p = points[i];
    // The first point of every subpath is its start, also when it only
    // moved and is the closing point too.
    if (i == 0 || PymCrv::NodeType::Kind(nodes[i]) == PymCrv::NodeType::kMove) subpathStart = p;
    switch (marks[i]) {
      case Mark::Move:
        encoder.Segment(kRMoveTo, {p});
        ++i;
        break;
      case Mark::Curve:
        // A curve takes three points, including a closing one; with fewer left, the point is drawn
        // as a line.
        if (i + 2 < n) {
          encoder.Segment(kRRCurveTo, {p, points[i + 1], points[i + 2]});
          i += 3;
          break;
        }
        [[fallthrough]];
      case Mark::Line:
        encoder.Segment(kRLineTo, {p});
        ++i;
        break;
      case Mark::Closing:
        // Type 2 closes subpaths itself, so a last line back to the start is left out. A square
        // that ends on its first corner gets three lines.
        if (!(p.x == subpathStart.x && p.y == subpathStart.y)) encoder.Segment(kRLineTo, {p});
        ++i;
        break;
    }
  }
  out.push_back(kEndChar);
  return out;
}

}  // namespace pympdf
