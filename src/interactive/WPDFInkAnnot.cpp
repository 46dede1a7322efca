/*
 * Stores freehand strokes as one flat list of points with a parallel list of node bytes, and
 * writes them as an ink annotation. SetStrokes replaces both lists together; WriteBody splits the
 * points into strokes at the marked nodes and converts them to points of the page.
 */
#include "interactive/WPDFInkAnnot.h"

#include <algorithm>

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"

namespace pympdf {

namespace {

// Host units per point.
constexpr double kHostUnitsPerPoint = 254000.0 / 72.0;

}  // namespace

void WPDFInkAnnot::SetStrokes(std::span<const tagPOINT> points, std::span<const uint8_t> nodes) {
  // Cutting both lists to the shorter length lets WriteBody index nodes_ with any index of
  // points_.
  const size_t count = std::min(points.size(), nodes.size());
  points_.assign(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(count));
  nodes_.assign(nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(count));
}

bool WPDFInkAnnot::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = WPDFAnnot::WriteBody(file);
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/Subtype", "/Ink");
  ok &= dictionary.Result();
  ok &= WriteMarkupEntries(file);

  // A second writer continues the same dictionary after the markup entries, which go straight to
  // the file.
  WPDFDictionaryWriter entries(file);
  entries.Entry(
      "/C",
      [&](WPDFFile* f) {
        // PDF wants colour components from 0 to 1, so 255 becomes 1 and 51 becomes 0.2.
        return f->Printf("[%f %f %f]", static_cast<double>(color.components[0] / 255.0f),
                         static_cast<double>(color.components[1] / 255.0f),
                         static_cast<double>(color.components[2] / 255.0f));
      },
      WPDFDictionaryWriter::Gap::kNone);
  if (!points_.empty()) {
    entries.Entry("/InkList", [&](WPDFFile* f) {
      // Every stroke is an array of its own, the first one too when the
      // host did not mark its start.
      bool written = f->Write("[[");
      for (size_t i = 0; i < points_.size(); ++i) {
        // The first point needs no break, because its array is already open. With three points and
        // a start marked on the third, the first two share one array and the third gets its own.
        if (i > 0 && nodes_[i] == kInkStrokeStart) written &= f->Write("][");
        // A coordinate of 254000 host units comes out as 72 points.
        written &= f->Printf("%f %f ", points_[i].x / kHostUnitsPerPoint,
                             points_[i].y / kHostUnitsPerPoint);
      }
      return written & f->Write("]]");
    });
  }
  entries.Entry("/Open", open ? "true" : "false");
  return ok & entries.Result();
}

}  // namespace pympdf
