/*
 * Splits the text at commas and semicolons, reads each item as a number or a range, and gathers
 * the pages in a set that sorts them and drops repeats. A bad item turns the answer to false but
 * does not stop the loop, so later items still count.
 */
#include "host/text/PageNumbers.h"

#include <algorithm>
#include <optional>
#include <set>

namespace pympdf::ZuvUtils {

namespace {

std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
  return text;
}

// Digits only; none for anything else or a number too large to be a page.
std::optional<int32_t> ParseNumber(std::u16string_view text) {
  // Nine digits reach 999999999, which fits 32 bits, so the sum below cannot overflow. Leading
  // zeros count towards the nine.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int32_t value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return value;
}

}  // namespace

bool GetPageNumbersFromString(std::vector<int32_t>& pages, std::u16string_view text,
                              int32_t pageCount, int32_t firstPage) {
  const int32_t low = std::max(firstPage, 1);
  std::set<int32_t> found;
  bool ok = true;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find_first_of(u",;", start);
    const std::u16string_view item = Trim(text.substr(
        start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
    // One past the end is what stops the loop. A start equal to the size still gives a last, empty
    // item, as after "1,", which is skipped without an error.
    start = end == std::u16string_view::npos ? text.size() + 1 : end + 1;
    if (item.empty()) continue;
    int32_t from = 0, to = 0;
    const size_t dash = item.find(u'-');
    if (dash == std::u16string_view::npos) {
      const auto page = ParseNumber(item);
      if (!page) {
        ok = false;
        continue;
      }
      from = to = *page;
    } else {
      const std::u16string_view left = Trim(item.substr(0, dash));
      const std::u16string_view right = Trim(item.substr(dash + 1));
      const auto a = left.empty() ? std::optional<int32_t>(low) : ParseNumber(left);
      const auto b = right.empty() ? std::optional<int32_t>(pageCount) : ParseNumber(right);
      // A lone "-" is refused, while "-5" runs from the first page to 5. In "1-2-3" the right part
      // is "2-3", which ParseNumber refuses.
      if (!a || !b || (left.empty() && right.empty())) {
        ok = false;
        continue;
      }
      // A range may be written backwards: "5-3" gives 3, 4 and 5.
      from = std::min(*a, *b);
      to = std::max(*a, *b);
    }
    // 64 bits: the last page may be the largest int, and one past it must
    // still compare.
    for (int64_t p = std::max(from, low); p <= std::min(to, pageCount); ++p)
      found.insert(static_cast<int32_t>(p));
  }
  pages.assign(found.begin(), found.end());
  return ok;
}

}  // namespace pympdf::ZuvUtils
