// The TIFF reader of OPI references on any bytes: it reads only within
// them, stops on any directory chain, and keeps its bounds on what it
// collects.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "graphics/image/TiffTags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const pympdf::TiffTags tags = pympdf::TiffTags::Read(std::span(data, size));
  if (tags.numbers.size() != tags.texts.size()) std::abort();
  if (tags.numbers.size() > pympdf::TiffTags::kMaxTags) std::abort();
  size_t total = 0;
  for (const auto& text : tags.texts) total += text.size();
  // Entries may share one text, so the total may pass the size of the input.
  if (total > pympdf::TiffTags::kMaxTextBytes) std::abort();
  if (tags.imageId.size() > size) std::abort();
  return 0;
}
