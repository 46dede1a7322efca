// The levels a host holds open on a content stream: each clip and each
// transform is a "q", with its clip path or its matrix, closed by its own
// "Q".

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

#include "graphics/WPDFMarkingContext.h"
#include "host/port/ZuvMath.h"
#include "host/port/ZuvMatrix.h"
#include "pympdf/Polycurve.h"

namespace pympdf {

namespace {

using ZuvMath::kHostUnitsPerInch;
using ZuvMath::kPointsPerInch;

// A matrix of a stream's user space, where points are measured from the
// origin's left and bottom, as one of host points.
MATRIX InHostUnits(const MATRIX& m, const tagRECT& origin) {
  const double ox = origin.left, oy = origin.bottom;
  MATRIX host = m;
  host.m[2] = ox - (m.m[0] * ox + m.m[1] * oy) + m.m[2] * kHostUnitsPerInch / kPointsPerInch;
  host.m[5] = oy - (m.m[3] * ox + m.m[4] * oy) + m.m[5] * kHostUnitsPerInch / kPointsPerInch;
  return host;
}

bool IsKnownClip(int32_t kind) {
  return kind == ClipRecord::kNone || kind == ClipRecord::kRectangle ||
         kind == ClipRecord::kPolygon;
}

}  // namespace

int32_t WPDFMarkingContext::PushClip(const ClipRecord* record, int32_t keepPrevious) {
  bool ok = true;
  if (keepPrevious == 0) ok = PopAllClips() == kDone;
  if (record == nullptr) return PortCode(ok);

  OpenLevel level{OpenLevel::Kind::kClip, {*record, keepPrevious, {}, {}}, {}};
  WPDFClipEntry& entry = level.clip;
  const bool polygon = record->kind == ClipRecord::kPolygon;
  const int32_t count = polygon ? record->shape.polygon.count : 0;
  // A polygon the stack cannot copy is refused before its "q", so that no
  // state is left open without an entry to close it.
  if (polygon && count > 0 &&
      (record->shape.polygon.points == nullptr || record->nodeTypes == nullptr))
    return kFailed;
  if (polygon && count > 0) {
    entry.points.assign(record->shape.polygon.points, record->shape.polygon.points + count);
    entry.nodeTypes.assign(record->nodeTypes, record->nodeTypes + count);
  }
  if (!SaveState()) return kFailed;
  levels_.push_back(std::move(level));
  // An unknown kind keeps its "q" and its entry, closed by the pop.
  ok &= IsKnownClip(record->kind) && WriteClipPath(levels_.back());
  return PortCode(ok);
}

bool WPDFMarkingContext::WriteClipPath(const OpenLevel& level) {
  const WPDFClipEntry& clip = level.clip;
  const bool moved = !ZuvMath::IsIdentity(level.matrix);
  const ClipRecord::Rect& r = clip.record.shape.rect;
  if (clip.record.kind == ClipRecord::kRectangle && !moved)
    return WriteRect(r.left, r.bottom, static_cast<double>(r.right) - r.left,
                     static_cast<double>(r.top) - r.bottom, nullptr, nullptr, PathUse::kClip,
                     PathCoordinates::kHost);
  if (clip.record.kind == ClipRecord::kPolygon && !moved)
    return WritePath(static_cast<int32_t>(clip.points.size()), clip.points.data(),
                     clip.nodeTypes.data(), PiecePainting::kTogether, nullptr, nullptr,
                     PathUse::kClip, PathCoordinates::kHost);

  PymCrv::PolycurveT shape;
  if (clip.record.kind == ClipRecord::kRectangle)
    shape.Rectangle({r.left, r.top, r.right, r.bottom});
  else if (clip.record.kind == ClipRecord::kPolygon)
    shape.SetPoints(clip.points.data(), clip.nodeTypes.data(),
                    static_cast<int32_t>(clip.points.size()));
  else return true;  // nothing but its "q"
  const MATRIX m = InHostUnits(level.matrix, Origin());
  std::vector<tagPOINT> points(shape.PointSpan().begin(), shape.PointSpan().end());
  for (tagPOINT& p : points) p = ZuvMath::TransformPoint(m, p);
  return WritePath(shape.Count(), points.data(), shape.Nodes(), PiecePainting::kTogether, nullptr,
                   nullptr, PathUse::kClip, PathCoordinates::kHost);
}

int32_t WPDFMarkingContext::PopClip() {
  return ClipDepth() > 0 ? PopLevel(OpenLevel::Kind::kClip) : kDone;
}

int32_t WPDFMarkingContext::PopAllClips() {
  const auto lowest = std::ranges::find_if(levels_, &OpenLevel::IsClip);
  if (lowest == levels_.end()) return kDone;
  const auto first = static_cast<size_t>(lowest - levels_.begin());
  bool ok = CloseLevelsFrom(first);
  // std::remove_if rather than the ranges form, which clang 14 (the fuzz
  // build's compiler) cannot compile against libstdc++ 12.
  levels_.erase(std::remove_if(levels_.begin() + static_cast<std::ptrdiff_t>(first), levels_.end(),
                               std::mem_fn(&OpenLevel::IsClip)),
                levels_.end());
  for (size_t i = first; i < levels_.size(); ++i) ok &= OpenAgain(levels_[i]);
  return PortCode(ok);
}

int32_t WPDFMarkingContext::PushTransform(const MATRIX& matrix) {
  // Refused before its "q": a matrix that cannot be written opens nothing.
  if (!ZuvMath::IsFinite(matrix)) return kFailed;
  bool ok = SaveState();
  levels_.push_back({OpenLevel::Kind::kTransform, {}, matrix});
  ok &= ConcatMatrix(matrix);
  return PortCode(ok);
}

int32_t WPDFMarkingContext::PopTransform() { return PopLevel(OpenLevel::Kind::kTransform); }

int32_t WPDFMarkingContext::PopLevel(OpenLevel::Kind kind) {
  const auto innermost =
      std::find_if(levels_.rbegin(), levels_.rend(),
                   [kind](const OpenLevel& level) { return level.kind == kind; });
  if (innermost == levels_.rend()) return kNotBegun;
  const auto at = static_cast<size_t>(levels_.rend() - innermost) - 1;
  bool ok = CloseLevelsFrom(at);
  const OpenLevel popped = std::move(levels_[at]);
  levels_.erase(levels_.begin() + static_cast<std::ptrdiff_t>(at));
  for (size_t i = at; i < levels_.size(); ++i) {
    // Only clips stand above the innermost transform: each takes the
    // popped matrix into its own points, so that it clips where it did.
    if (popped.kind == OpenLevel::Kind::kTransform)
      levels_[i].matrix = ZuvMath::Multiply(levels_[i].matrix, popped.matrix);
    ok &= OpenAgain(levels_[i]);
  }
  return PortCode(ok);
}

bool WPDFMarkingContext::CloseLevelsFrom(size_t first) {
  bool ok = true;
  for (size_t i = levels_.size(); i > first; --i) ok &= RestoreState();
  return ok;
}

bool WPDFMarkingContext::OpenAgain(const OpenLevel& level) {
  bool ok = SaveState();
  ok &= level.IsClip() ? WriteClipPath(level) : ConcatMatrix(level.matrix);
  return ok;
}

bool WPDFMarkingContext::IsVisible(tagRECT& r, const MATRIX* m) const {
  for (const WPDFClipEntry* entry : ClipsFromTop()) {
    const WPDFClipEntry& clip = *entry;
    tagRECT box;
    if (clip.record.kind == ClipRecord::kRectangle) {
      const ClipRecord::Rect& c = clip.record.shape.rect;
      box = {c.left, c.top, c.right, c.bottom};
      if (m != nullptr) box = ZuvMath::GetUntransformedBBox(box, *m);
    } else if (clip.record.kind == ClipRecord::kPolygon) {
      std::vector<tagPOINT> points = clip.points;
      MATRIX inverse;
      if (m != nullptr && ZuvMath::Invert(*m, inverse)) {
        for (tagPOINT& p : points) {
          double x = p.x, y = p.y;
          ZuvMath::TransformPoint(inverse, x, y);
          p = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
        }
      }
      box = ZuvMath::GetPointsBBox(points);
    } else {
      continue;
    }
    if (!ZuvMath::IntersectRect(r, box)) return false;
  }
  return true;
}

}  // namespace pympdf
