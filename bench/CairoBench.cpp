// Draws the benchmark scene with cairo's PDF surface: the obvious way a
// Linux program writes vector drawings to PDF.

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchScene.h"

namespace {

void SetRgb(cairo_t* cr, bench::Rgb c) {
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

// cairo's user space is y-down from the top of the page.
double X(int32_t x) { return bench::ToPoints(x); }
// Flips the scene's upward y: the top edge, 2794000, becomes 0 and the bottom edge, 0, becomes 792
// points.
double Y(int32_t y) { return bench::ToPoints(bench::kPageHeight - y); }

void DrawShape(cairo_t* cr, const bench::Shape& shape) {
  const auto& p = shape.points;
  cairo_move_to(cr, X(p[0].x), Y(p[0].y));
  // Ten points make three curves, with i at 1, 4 and 7.
  for (size_t i = 1; i + 2 < p.size(); i += 3)
    cairo_curve_to(cr, X(p[i].x), Y(p[i].y), X(p[i + 1].x), Y(p[i + 1].y), X(p[i + 2].x),
                   Y(p[i + 2].y));
  cairo_close_path(cr);
  SetRgb(cr, shape.fill);
  // Keeps the path for the stroke below; a plain cairo_fill would clear it. The outline goes on
  // top of the fill.
  cairo_fill_preserve(cr);
  SetRgb(cr, shape.stroke);
  cairo_set_line_width(cr, bench::ToPoints(shape.strokeWidth));
  cairo_stroke(cr);
}

}  // namespace

int main(int argc, char** argv) {
  bench::Arguments arguments;
  if (!bench::ParseArguments(argc, argv, false, arguments)) return 2;
  cairo_surface_t* surface = cairo_pdf_surface_create(
      arguments.output, bench::ToPoints(bench::kPageWidth), bench::ToPoints(bench::kPageHeight));
  cairo_t* cr = cairo_create(surface);
  for (int index = 0; index < arguments.pages; ++index) {
    bench::DrawInOrder(
        bench::MakePage(index, arguments.shapes),
        [&](const bench::Shape& shape) { DrawShape(cr, shape); },
        [&](const bench::Group& group) {
          // A cairo clip can only shrink, so the state saved here is what lets the end of the
          // group bring back the full page.
          cairo_save(cr);
          // The rectangle starts at its top left corner, which in y-down space comes from
          // clipHigh.y.
          cairo_rectangle(cr, X(group.clipLow.x), Y(group.clipHigh.y),
                          bench::ToPoints(group.clipHigh.x - group.clipLow.x),
                          bench::ToPoints(group.clipHigh.y - group.clipLow.y));
          cairo_clip(cr);
        },
        [&] { cairo_restore(cr); });
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing writes out the rest of the file, so the status is read after it to catch late write
  // errors, and before the surface is destroyed.
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? 0 : 1;
}
