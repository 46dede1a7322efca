// The page-list parser on any text: every page it returns lies in the
// document and the list ascends without repeats.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/text/PageNumbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int32_t pageCount = static_cast<int32_t>(data[0] | (data[1] << 8)) - 16;
  const int32_t firstPage = static_cast<int32_t>(data[2]) - 16;
  std::u16string text;
  for (size_t i = 3; i + 1 < size; i += 2)
    text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));

  std::vector<int32_t> pages;
  pympdf::ZuvUtils::GetPageNumbersFromString(pages, text, pageCount, firstPage);
  int32_t previous = 0;
  for (int32_t page : pages) {
    if (page < 1 || page < firstPage || page > pageCount || page <= previous) std::abort();
    previous = page;
  }
  return 0;
}
