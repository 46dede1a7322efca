// The PRC container reader on any bytes: it returns a file whose every
// structure has its globals and tree, or throws one of the reader's own
// exceptions.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "prc/Errors.h"
#include "prc/io/span_stream.h"
#include "prc/primary/ReadFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  prc::io::span_stream in(std::span<const uint8_t>(data, size));
  try {
    const auto file = prc::primary::ReadFile(in);
    if (file->structures.size() != file->structureInfos.size() || !file->model) std::abort();
    for (const auto& structure : file->structures)
      if (!structure->globals || !structure->tree) std::abort();
  } catch (const prc::invalid_file_error&) {
  } catch (const prc::zlib_error&) {
  }
  return 0;
}
