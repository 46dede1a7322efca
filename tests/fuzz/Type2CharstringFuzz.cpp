// The charstring encoder on any outline, however malformed (no leading
// move, curves cut short, coordinates out of range): it ends every
// charstring with endchar and never writes more than a segment's worth of
// bytes a point.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fonts/Type2Charstring.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t width = static_cast<int16_t>(data[0] | (data[1] << 8));
  std::vector<pympdf::tagPOINT> points;
  std::vector<uint8_t> nodes;
  // Five bytes a point: the node type, then x and y as 16-bit numbers,
  // doubled so that some fall beyond the representable range.
  for (size_t i = 2; i + 5 <= size; i += 5) {
    nodes.push_back(data[i]);
    points.push_back({static_cast<int16_t>(data[i + 1] | (data[i + 2] << 8)) * 2,
                      static_cast<int16_t>(data[i + 3] | (data[i + 4] << 8)) * 2});
  }
  const std::vector<uint8_t> charstring = pympdf::EncodeType2Charstring(points, nodes, width);
  // The width, the opening move, then at most one 31-byte segment a point.
  if (charstring.empty() || charstring.back() != 14 || charstring.size() > 16 + 31 * points.size())
    std::abort();
  return 0;
}
