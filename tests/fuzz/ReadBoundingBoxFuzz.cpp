// The bounding box of any EPS data, plain or behind a DOS EPS header, read
// from a file as the pass-through reads it: a box it answers is ordered,
// and the data is left at its start for the copy that follows.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzScratchFile.h"
#include "graphics/image/EpsSection.h"
#include "graphics/image/WPDFPSStream.h"
#include "host/files/FileStream.h"
#include "host/text/ZuvString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = pympdf::fuzz::ScratchFile("eps");
  pympdf::fuzz::WriteScratchFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
  auto eps = pympdf::EpsSection::Open(
      pympdf::ZuvUtils::FileStream::OpenForRead(pympdf::ZuvPlatform::FromUtf8(path)));
  if (eps == nullptr) return 0;
  pympdf::tagRECT box{};
  if (pympdf::WPDFPSStream::ReadBoundingBox(*eps, box)) {
    if (box.left > box.right || box.bottom > box.top) std::abort();
    if (eps->Position() != 0) std::abort();
  }
  eps->Release();
  return 0;
}
