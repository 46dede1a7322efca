// The table directory reader on any bytes: it either refuses them or gives a
// directory that lies within them, whose tables it hands out only where they
// lie within them too.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "host/fonts/SfntDirectory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint32_t faceIndex = data[0] % 4;
  const std::span<const uint8_t> file(data + 1, size - 1);
  const auto directory = pympdf::host::SfntDirectory::Parse(file, faceIndex);
  if (!directory) return 0;
  if (directory->Offset() > file.size() || directory->Size() > file.size() - directory->Offset())
    std::abort();
  if (!directory->IsCollection() && faceIndex != 0) std::abort();
  for (const pympdf::host::SfntTableRecord& record : directory->Tables()) {
    if (directory->Find(record.tag) == nullptr) std::abort();
    const std::span<const uint8_t> table = directory->TableBytes(file, record.tag);
    if (table.empty()) continue;
    if (table.data() < file.data() || table.data() + table.size() > file.data() + file.size())
      std::abort();
    volatile uint8_t last = table.back();
    (void)last;
  }
  return 0;
}
