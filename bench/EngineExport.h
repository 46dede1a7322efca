#pragma once
// The benchmark scene exported through the engine's public API and the port
// driver: the path a real host takes. A page of the export may hold several
// pages of the scene drawn one after the other, each made and dropped in
// turn, so that one page can carry a very large content stream while the
// memory measured stays the writer's.

#include <cstdint>

namespace bench {

struct EngineExport {
  int pages = 0;
  int shapes = 0;  // a scene page's shapes
  int scenePagesPerPage = 1;
  const char* output = nullptr;
  bool compress = false;
  int32_t pdfVersion = 1;  // the settings' code: 1 is PDF 1.3
  // The settings' encryption type (0 to 3), with an open password; none
  // when negative.
  int32_t encryption = -1;
};

// False when the export failed.
bool ExportThroughEngine(const EngineExport& request);

}  // namespace bench
