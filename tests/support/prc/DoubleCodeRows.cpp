/*
 * Parses a tab-separated file into rows, once per program, and throws on a missing file or
 * malformed row, so a damaged table cannot pass as a shorter one.
 */
#include "support/prc/DoubleCodeRows.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace pympdf::testing {

const std::vector<DoubleCodeRow>& DoubleCodeRows() {
  // A throw leaves the static uninitialised, so the next call tries to load again.
  static const std::vector<DoubleCodeRow> rows = [] {
    const std::string path = std::string(PYMPDF_TEST_SOURCE_DIR) + "/prc/data/double-codes.tsv";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<DoubleCodeRow> loaded;
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream fields(line);
      DoubleCodeRow row;
      unsigned bits = 0;
      std::string value;
      fields >> row.kind >> bits >> row.code >> value;
      // The bit count must agree with the code's length: 3 with 101 passes, 4 with 101 throws. The
      // value needs exactly 16 hexadecimal digits, the 64 bits of a double.
      if (!fields || row.code.size() != bits || value.size() != 16)
        throw std::runtime_error("bad row in " + path + ": " + line);
      row.valueBits = std::stoull(value, nullptr, 16);
      loaded.push_back(std::move(row));
    }
    return loaded;
  }();
  return rows;
}

}  // namespace pympdf::testing
