/*
 * Finds the row for a code in two steps: bucket bounds computed at compile time narrow the sorted
 * table to one code length, then a binary search runs inside that bucket. Both steps depend on the
 * row order asserted below.
 */
#include "prc/secondary/DoubleCodeTable.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace prc::secondary {
namespace {

using enum DoubleCodeKind;

constexpr DoubleCode kRows[] = {
#include "prc/secondary/DoubleCodeRows.inc"
};

constexpr bool Before(const DoubleCode& a, const DoubleCode& b) {
  return a.bitCount != b.bitCount ? a.bitCount < b.bitCount : a.code < b.code;
}

static_assert(std::size(kRows) == 2077);
static_assert(std::ranges::is_sorted(kRows, Before));
static_assert(kRows[0].bitCount >= 1 && std::end(kRows)[-1].bitCount <= kMaxDoubleCodeBits);

// Where the rows of each bit count begin; those of n bits end where the rows
// of n + 1 begin.
constexpr auto kBucketStarts = [] {
  std::array<size_t, kMaxDoubleCodeBits + 2> starts{};
  // Counting one slot late makes the running sum give the rows shorter than each length. If three
  // 2-bit rows came first and no 3-bit row followed, starts[3] and starts[4] would both be 3, an
  // empty bucket.
  for (const DoubleCode& row : kRows) ++starts[row.bitCount + 1];
  for (size_t bits = 1; bits < starts.size(); ++bits) starts[bits] += starts[bits - 1];
  return starts;
}();

}  // namespace

std::span<const DoubleCode> DoubleCodes() { return kRows; }

const DoubleCode* FindDoubleCode(unsigned bitCount, uint32_t code) {
  if (bitCount == 0 || bitCount > kMaxDoubleCodeBits) return nullptr;
  const DoubleCode* first = kRows + kBucketStarts[bitCount];
  const DoubleCode* last = kRows + kBucketStarts[bitCount + 1];
  const DoubleCode* found = std::lower_bound(
      first, last, code, [](const DoubleCode& row, uint32_t c) { return row.code < c; });
  return found != last && found->code == code ? found : nullptr;
}

}  // namespace prc::secondary
