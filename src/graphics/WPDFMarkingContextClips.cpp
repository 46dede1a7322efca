// The clip stack of a content stream: each clip is a "q" and a clip path,
// closed by its own "Q".

#include <span>

#include "graphics/WPDFMarkingContext.h"
#include "host/ZuvMatrix.h"

namespace pympdf {

int32_t WPDFMarkingContext::PushClip(const ClipRecord* record, int32_t keepPrevious) {
  bool ok = true;
  if (keepPrevious == 0) ok = PopAllClips() == kDone;
  if (record == nullptr) return PortCode(ok);

  WPDFClipEntry entry{*record, keepPrevious, {}, {}};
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
  clipEntries_.push_back(std::move(entry));
  const WPDFClipEntry& pushed = clipEntries_.back();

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
  if (clipEntries_.empty()) return kDone;
  clipEntries_.pop_back();
  return PortCode(RestoreState());
}

int32_t WPDFMarkingContext::PopAllClips() {
  bool ok = true;
  while (!clipEntries_.empty()) ok &= PopClip() == kDone;
  return PortCode(ok);
}

bool WPDFMarkingContext::IsVisible(tagRECT& r, const MATRIX* m) const {
  for (auto it = clipEntries_.rbegin(); it != clipEntries_.rend(); ++it) {
    tagRECT box;
    if (it->record.kind == ClipRecord::kRectangle) {
      const ClipRecord::Rect& c = it->record.shape.rect;
      box = {c.left, c.top, c.right, c.bottom};
      if (m != nullptr) box = ZuvMath::GetUntransformedBBox(box, *m);
    } else if (it->record.kind == ClipRecord::kPolygon) {
      std::vector<tagPOINT> points = it->points;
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
