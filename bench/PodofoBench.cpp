// Draws the benchmark scene with PoDoFo, a PDF library a Linux program
// might pick to write vector drawings: the same shapes, fills, outlines
// and clipped groups, through its streamed document (pages go to the file
// as they are finished), compressed or not as asked.

#include <podofo/podofo.h>

#include <cstdio>
#include <cstdlib>

#include "BenchScene.h"

namespace {

double P(int32_t units) { return bench::ToPoints(units); }

void DrawShape(PoDoFo::PdfPainter& painter, const bench::Shape& shape) {
  const auto& p = shape.points;
  painter.SetStrokingColor(shape.stroke.r / 255.0, shape.stroke.g / 255.0, shape.stroke.b / 255.0);
  painter.SetColor(shape.fill.r / 255.0, shape.fill.g / 255.0, shape.fill.b / 255.0);
  painter.SetStrokeWidth(P(shape.strokeWidth));
  painter.MoveTo(P(p[0].x), P(p[0].y));
  for (size_t i = 1; i + 2 < p.size(); i += 3)
    painter.CubicBezierTo(P(p[i].x), P(p[i].y), P(p[i + 1].x), P(p[i + 1].y), P(p[i + 2].x),
                          P(p[i + 2].y));
  painter.ClosePath();
  painter.FillAndStroke();
}

}  // namespace

int main(int argc, char** argv) {
  bench::Arguments arguments;
  if (!bench::ParseArguments(argc, argv, true, arguments)) return 2;
  if (!arguments.compress) PoDoFo::PdfStream::eDefaultFilter = PoDoFo::ePdfFilter_None;
  try {
    PoDoFo::PdfStreamedDocument document(arguments.output);
    PoDoFo::PdfPainter painter;
    for (int index = 0; index < arguments.pages; ++index) {
      painter.SetPage(
          document.CreatePage(PoDoFo::PdfRect(0, 0, P(bench::kPageWidth), P(bench::kPageHeight))));
      bench::DrawInOrder(
          bench::MakePage(index, arguments.shapes),
          [&](const bench::Shape& shape) { DrawShape(painter, shape); },
          [&](const bench::Group& group) {
            painter.Save();
            painter.SetClipRect(P(group.clipLow.x), P(group.clipLow.y),
                                P(group.clipHigh.x - group.clipLow.x),
                                P(group.clipHigh.y - group.clipLow.y));
          },
          [&] { painter.Restore(); });
      painter.FinishPage();
    }
    document.Close();
  } catch (const PoDoFo::PdfError& error) {
    error.PrintErrorMsg();
    return 1;
  }
  return 0;
}
