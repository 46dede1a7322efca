/*
 * Turns a glyph's FreeType outline into parallel lists of scaled points and node types, plus its
 * advance. FreeType walks the outline and calls the builder's static callbacks, which append nodes
 * and track the unscaled current point. A contour is finished when the next one starts, and the
 * last by an explicit call after the walk. The output is written only once everything that can
 * fail has succeeded.
 */
#include "host/fonts/GlyphOutline.h"

#include <vector>

#include "host/fonts/FontServices.h"

#include FT_OUTLINE_H

namespace pympdf {

namespace {

using PymCrv::NodeType::kClosed;
using PymCrv::NodeType::kControl;
using PymCrv::NodeType::kCurve;
using PymCrv::NodeType::kLine;
using PymCrv::NodeType::kMove;

// Collects the outline in font units and scales each point once, so a
// quadratic segment's cubic control points are exact before rounding.
struct OutlineBuilder {
  const PymFntInstance& instance;
  std::vector<tagPOINT> points;
  std::vector<uint8_t> nodes;
  // Index of the open contour's first node; points and nodes grow together, so it serves both
  // lists.
  size_t contourStart = 0;
  FT_Vector current{0, 0};

  void Add(double x, double y, uint8_t node) {
    points.push_back({instance.Scale(x), instance.Scale(y)});
    nodes.push_back(node);
  }
  // A contour that only moved draws nothing and is dropped; the last point
  // of one that drew closes it.
  void EndContour() {
    // One node is a lone move. On the first move there are none yet, and neither branch applies.
    if (nodes.size() == contourStart + 1) {
      points.pop_back();
      nodes.pop_back();
    } else if (nodes.size() > contourStart) {
      nodes.back() |= kClosed;
    }
    contourStart = nodes.size();
  }

  static int MoveTo(const FT_Vector* to, void* user) {
    auto& self = *static_cast<OutlineBuilder*>(user);
    self.EndContour();
    self.Add(to->x, to->y, kMove);
    self.current = *to;
    return 0;
  }
  static int LineTo(const FT_Vector* to, void* user) {
    auto& self = *static_cast<OutlineBuilder*>(user);
    // FreeType closes every contour with a line to its start, also when the
    // contour already ends there.
    if (to->x == self.current.x && to->y == self.current.y) return 0;
    self.Add(to->x, to->y, kLine);
    self.current = *to;
    return 0;
  }
  static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto& self = *static_cast<OutlineBuilder*>(user);
    const double x0 = self.current.x, y0 = self.current.y;
    const double cx = control->x, cy = control->y;
    // Raises the quadratic to a cubic, each control point lying two thirds of the way from an end
    // to the quadratic's control: ends 0 and 600 with control 300 give 200 and 400.
    self.Add(x0 + 2.0 / 3.0 * (cx - x0), y0 + 2.0 / 3.0 * (cy - y0), kControl);
    self.Add(to->x + 2.0 / 3.0 * (cx - to->x), to->y + 2.0 / 3.0 * (cy - to->y), kControl);
    self.Add(to->x, to->y, kCurve);
    self.current = *to;
    return 0;
  }
  static int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to,
                     void* user) {
    auto& self = *static_cast<OutlineBuilder*>(user);
    self.Add(control1->x, control1->y, kControl);
    self.Add(control2->x, control2->y, kControl);
    self.Add(to->x, to->y, kCurve);
    self.current = *to;
    return 0;
  }
};

}  // namespace

bool WugGetGlyphOutlineData(FontHandle instance, CGlbChar glyph, WugGlyphOutline& out) {
  std::lock_guard lock(host::FontServices::Lock());
  if (instance == nullptr || instance->face == nullptr) return false;
  // A glyph index is used as it stands, while a character code goes through the face's character
  // map.
  const uint32_t id = glyph.GetGlyphIndexFlag() ? glyph.Code() : instance->GlyphOf(glyph.Code());
  FT_Face face = instance->face;
  if (id >= static_cast<uint32_t>(face->num_glyphs)) return false;
  if (FT_Load_Glyph(face, id, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
    return false;
  // Bitmap glyphs have no contours to walk.
  if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;

  OutlineBuilder builder{*instance, {}, {}, 0, {0, 0}};
  const FT_Outline_Funcs funcs = {&OutlineBuilder::MoveTo,
                                  &OutlineBuilder::LineTo,
                                  &OutlineBuilder::ConicTo,
                                  &OutlineBuilder::CubicTo,
                                  0,
                                  0};
  if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &builder) != 0) return false;
  // FreeType signals no end of contour, so without this call the last one would stay unclosed.
  builder.EndContour();
  out.outline.SetPoints(builder.points.data(), builder.nodes.data(),
                        static_cast<int32_t>(builder.points.size()));
  // The advance is a pair of points, the origin and the next origin on the baseline. The metric is
  // in font units because the glyph was loaded unscaled: 1024 in a 2048-unit em becomes 500 at
  // size 1000.
  out.advance = {
      tagPOINT{0, 0},
      tagPOINT{instance->Scale(static_cast<double>(face->glyph->metrics.horiAdvance)), 0}};
  return true;
}

}  // namespace pympdf
