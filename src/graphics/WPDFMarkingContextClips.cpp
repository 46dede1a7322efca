// The levels a host holds open on a content stream: each clip and each
// transform is a "q", with its clip path or its matrix, closed by its own
// "Q".

#include <span>

#include "graphics/WPDFMarkingContext.h"
#include "host/ZuvMatrix.h"

namespace pympdf {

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
  const WPDFClipEntry& pushed = levels_.back().clip;

  switch (record->kind) {
    case ClipRecord::kNone:
      break;
    case ClipRecord::kRectangle: {
      const ClipRecord::Rect& r = record->shape.rect;
      ok &= WriteRect(r.left, r.bottom, static_cast<double>(r.right) - r.left,
                      static_cast<double>(r.top) - r.bottom,
                      nullptr, nullptr, true, true);
      break;
    }
    case ClipRecord::kPolygon:
      ok &= WritePath(static_cast<int32_t>(pushed.points.size()), pushed.points.data(),
                      pushed.nodeTypes.data(), false, nullptr, nullptr, true, true);
      break;
    default:
      ok = false;  // the "q" and the entry stay, closed by the pop
      break;
  }
  return PortCode(ok);
}

int32_t WPDFMarkingContext::PopClip() {
  return ClipDepth() > 0 ? PopLevel(OpenLevel::Kind::kClip) : kDone;
}

int32_t WPDFMarkingContext::PopAllClips() {
  bool ok = true;
  while (ClipDepth() > 0) ok &= PopClip() == kDone;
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
  const auto it = std::find_if(levels_.rbegin(), levels_.rend(),
                               [kind](const OpenLevel& level) { return level.kind == kind; });
  if (it == levels_.rend()) return kNotBegun;
  levels_.erase(std::next(it).base());
  return PortCode(RestoreState());
}

bool WPDFMarkingContext::IsVisible(tagRECT& r, const MATRIX* m) const {
  for (const WPDFClipEntry& clip : ClipsFromTop()) {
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
