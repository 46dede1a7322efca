#pragma once
// The reference table of compressed-double codes, read from the test data's
// TSV by the tests' own loader, so that the reader's compiled-in table is
// checked against the source it was converted from.

#include <cstdint>
#include <string>
#include <vector>

namespace pympdf::testing {

struct DoubleCodeRow {
  int kind;  // 0 a frequent value, 1 an exponent
  std::string code;  // the code's bits as '0' and '1', first bit first
  uint64_t valueBits;
};

// Every row of the table, in the file's order; loaded once.
const std::vector<DoubleCodeRow>& DoubleCodeRows();

}  // namespace pympdf::testing
