#pragma once
// A host polycurve: points in host units with one node-type byte each.
// The top two bits of a node type give its kind; bit 3 closes the subpath
// it ends; bit 1 begins a piece that is painted on its own.

#include <cstdint>
#include <span>
#include <vector>

#include "pympdf/HostTypes.h"

namespace pympdf::PymCrv {

namespace NodeType {
inline constexpr uint8_t kKindMask = 0xC0;
inline constexpr uint8_t kMove = 0x00;  // starts a subpath
inline constexpr uint8_t kLine = 0x40;  // ends a line segment
inline constexpr uint8_t kCurve = 0x80;  // ends a Bezier segment
inline constexpr uint8_t kControl = 0xC0;  // a Bezier control point
inline constexpr uint8_t kClosed = 0x08;
inline constexpr uint8_t kPiece = 0x02;

inline constexpr uint8_t Kind(uint8_t node) { return node & kKindMask; }
}  // namespace NodeType

class PolycurveT {
 public:
  PolycurveT() = default;
  PolycurveT(const tagPOINT* points, const uint8_t* nodes, int32_t count) {
    SetPoints(points, nodes, count);
  }

  // Replaces the curve with copies of the arrays; null arrays or a count
  // below 1 leave it empty.
  void SetPoints(const tagPOINT* points, const uint8_t* nodes, int32_t count) {
    points_.clear();
    nodes_.clear();
    if (points == nullptr || nodes == nullptr || count < 1) return;
    points_.assign(points, points + count);
    nodes_.assign(nodes, nodes + count);
  }

  PolycurveT& MoveTo(int32_t x, int32_t y) { return Add({x, y}, NodeType::kMove); }
  PolycurveT& LineTo(int32_t x, int32_t y) { return Add({x, y}, NodeType::kLine); }
  PolycurveT& CurveTo(tagPOINT control1, tagPOINT control2, tagPOINT end) {
    Add(control1, NodeType::kControl);
    Add(control2, NodeType::kControl);
    return Add(end, NodeType::kCurve);
  }
  // Closes the open subpath: a line back to its start when it ends
  // elsewhere, and the closing bit on its last node.
  PolycurveT& Close() {
    if (nodes_.empty()) return *this;
    size_t start = nodes_.size() - 1;
    while (start > 0 && NodeType::Kind(nodes_[start]) != NodeType::kMove) --start;
    if (!(points_.back() == points_[start])) Add(points_[start], NodeType::kLine);
    nodes_.back() |= NodeType::kClosed;
    return *this;
  }
  // A closed rectangle {left, top, right, bottom}, drawn anticlockwise.
  PolycurveT& Rectangle(const tagRECT& r) {
    return MoveTo(r.left, r.bottom)
        .LineTo(r.right, r.bottom)
        .LineTo(r.right, r.top)
        .LineTo(r.left, r.top)
        .Close();
  }

  int32_t Count() const { return static_cast<int32_t>(points_.size()); }
  const tagPOINT* Points() const { return points_.data(); }
  const uint8_t* Nodes() const { return nodes_.data(); }
  std::span<const tagPOINT> PointSpan() const { return points_; }
  std::span<const uint8_t> NodeSpan() const { return nodes_; }

 private:
  PolycurveT& Add(tagPOINT point, uint8_t node) {
    points_.push_back(point);
    nodes_.push_back(node);
    return *this;
  }

  std::vector<tagPOINT> points_;
  std::vector<uint8_t> nodes_;
};

}  // namespace pympdf::PymCrv
