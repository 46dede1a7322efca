// The header of a profile a host names: any bytes, with any size the file
// claims, are read or refused without reading outside them, and a header
// read declares a size from a whole header up to what the file holds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "host/color/ColorProfileReader.h"
#include "host/color/IccProfileHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pympdf::ColorSystem;
  const std::span<const uint8_t> bytes(data, size);
  // The first byte, when there is one, says how much larger the file is
  // than the bytes given, so that sizes past the data are tried too.
  const uint64_t total = size == 0 ? 0 : size + data[0] % 3;
  if (const auto header = IccProfileHeader::Read(bytes, total)) {
    if (header->declaredSize < IccProfileHeader::kSize || header->declaredSize > total)
      std::abort();
    for (ColorModel model : {ColorModel::RGB, ColorModel::CMYK, ColorModel::Grayscale})
      for (bool version2 : {false, true})
        for (bool output : {false, true}) (void)Fits(*header, {model, version2, output});
  }
  // The same bytes as a host's in-memory profile.
  const ColorProfile profile{u"", std::make_shared<const std::vector<uint8_t>>(data, data + size),
                             u""};
  if (const auto checked = CheckProfile(profile, {ColorModel::RGB, false, false}))
    if (checked->size != size) std::abort();
  return 0;
}
