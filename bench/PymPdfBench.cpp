// Exports the benchmark scene through the engine's public API and the port
// driver: the path a real host takes.

#include "BenchScene.h"
#include "EngineExport.h"

int main(int argc, char** argv) {
  bench::Arguments arguments;
  if (!bench::ParseArguments(argc, argv, true, arguments)) return 2;
  bench::EngineExport request;
  request.pages = arguments.pages;
  request.shapes = arguments.shapes;
  request.output = arguments.output;
  request.compress = arguments.compress;
  return bench::ExportThroughEngine(request) ? 0 : 1;
}
