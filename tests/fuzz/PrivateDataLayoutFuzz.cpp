// The marker search of the host's private page data on any bytes: the
// parts it finds lie inside the data, in order, and begin with their
// markers.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "pdf/document/WPDFAIPieceInfoDict.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using pympdf::WPDFAIPieceInfoDict;
  const std::span<const uint8_t> bytes(data, size);
  const WPDFAIPieceInfoDict::Layout layout = WPDFAIPieceInfoDict::FindLayout(bytes);
  const auto startsWith = [&](size_t at, std::string_view marker) {
    return at + marker.size() <= size &&
           std::string_view(reinterpret_cast<const char*>(data) + at, marker.size()) == marker;
  };
  if (!layout.hasProlog) {
    if (layout.hasThumbnail) std::abort();
    return 0;
  }
  if (!startsWith(layout.prolog, WPDFAIPieceInfoDict::kPrologMarker)) std::abort();
  if (layout.metadataEnd > layout.prolog) std::abort();
  if (layout.hasThumbnail != (layout.metadataEnd < layout.prolog)) std::abort();
  if (layout.hasThumbnail && !startsWith(layout.metadataEnd, WPDFAIPieceInfoDict::kThumbnailMarker))
    std::abort();
  return 0;
}
