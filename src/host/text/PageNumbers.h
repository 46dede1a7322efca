#pragma once
// The host's page-list parser: a text such as "1,3-5, 8-" into page numbers.

#include <cstdint>
#include <string_view>
#include <vector>

namespace pympdf::ZuvUtils {

// Items are separated by commas or semicolons; an item is a page number or a
// range "a-b", where a missing a means the first page and a missing b the
// last. Pages outside firstPage..pageCount are left out; the numbers come in
// ascending order without repeats. False when an item is not a page number
// or range; the items that were understood are still in pages.
bool GetPageNumbersFromString(std::vector<int32_t>& pages, std::u16string_view text,
                              int32_t pageCount, int32_t firstPage);

}  // namespace pympdf::ZuvUtils
