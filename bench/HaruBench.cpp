// Draws the benchmark scene with libharu, a PDF library a Linux program
// might pick to write vector drawings: the same shapes, fills, outlines
// and clipped groups, compressed or not as asked.

#include <hpdf.h>

#include <cstdio>
#include <cstdlib>

#include "BenchScene.h"

namespace {

// PDF's own space has its origin at the bottom left with y upwards, as the scene does, so scaling
// is enough and no flip is needed.
double P(int32_t units) { return bench::ToPoints(units); }

// Colours and line width are set before MoveTo because libharu refuses these calls once a path has
// begun.
void DrawShape(HPDF_Page page, const bench::Shape& shape) {
  const auto& p = shape.points;
  HPDF_Page_SetRGBStroke(page, shape.stroke.r / 255.0f, shape.stroke.g / 255.0f,
                         shape.stroke.b / 255.0f);
  HPDF_Page_SetRGBFill(page, shape.fill.r / 255.0f, shape.fill.g / 255.0f, shape.fill.b / 255.0f);
  HPDF_Page_SetLineWidth(page, static_cast<HPDF_REAL>(P(shape.strokeWidth)));
  HPDF_Page_MoveTo(page, static_cast<HPDF_REAL>(P(p[0].x)), static_cast<HPDF_REAL>(P(p[0].y)));
  for (size_t i = 1; i + 2 < p.size(); i += 3)
    HPDF_Page_CurveTo(page, static_cast<HPDF_REAL>(P(p[i].x)), static_cast<HPDF_REAL>(P(p[i].y)),
                      static_cast<HPDF_REAL>(P(p[i + 1].x)), static_cast<HPDF_REAL>(P(p[i + 1].y)),
                      static_cast<HPDF_REAL>(P(p[i + 2].x)), static_cast<HPDF_REAL>(P(p[i + 2].y)));
  // Closes the path, fills it and then strokes it in one operator, so the outline lies over the
  // fill.
  HPDF_Page_ClosePathFillStroke(page);
}

// Ends the process with status 1 at the first error libharu reports, which is why the drawing
// calls do not check their results.
void OnError(HPDF_STATUS error, HPDF_STATUS detail, void*) {
  std::fprintf(stderr, "libharu error %04X (%u)\n", static_cast<unsigned>(error),
               static_cast<unsigned>(detail));
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  bench::Arguments arguments;
  if (!bench::ParseArguments(argc, argv, true, arguments)) return 2;
  HPDF_Doc pdf = HPDF_New(&OnError, nullptr);
  if (pdf == nullptr) return 1;
  // Must come before the first page is added, since libharu chooses a page's stream filter when it
  // makes the page.
  HPDF_SetCompressionMode(pdf, arguments.compress ? HPDF_COMP_ALL : HPDF_COMP_NONE);
  for (int index = 0; index < arguments.pages; ++index) {
    HPDF_Page page = HPDF_AddPage(pdf);
    // The scene's page comes to 612 by 792 points, set here in place of libharu's default size.
    HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(P(bench::kPageWidth)));
    HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(P(bench::kPageHeight)));
    bench::DrawInOrder(
        bench::MakePage(index, arguments.shapes),
        [&](const bench::Shape& shape) { DrawShape(page, shape); },
        [&](const bench::Group& group) {
          // Paired with the GRestore at the end of the group, which removes the clip again.
          HPDF_Page_GSave(page);
          HPDF_Page_Rectangle(page, static_cast<HPDF_REAL>(P(group.clipLow.x)),
                              static_cast<HPDF_REAL>(P(group.clipLow.y)),
                              static_cast<HPDF_REAL>(P(group.clipHigh.x - group.clipLow.x)),
                              static_cast<HPDF_REAL>(P(group.clipHigh.y - group.clipLow.y)));
          HPDF_Page_Clip(page);
          // The clip takes effect only when the path is ended; ending it without painting leaves
          // no mark and returns the page to a state where shapes can be drawn.
          HPDF_Page_EndPath(page);
        },
        [&] { HPDF_Page_GRestore(page); });
  }
  // The document is built in memory and reaches the file only here, so it must be saved before it
  // is freed.
  const bool ok = HPDF_SaveToFile(pdf, arguments.output) == HPDF_OK;
  HPDF_Free(pdf);
  return ok ? 0 : 1;
}
