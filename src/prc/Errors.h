#pragma once
// The exceptions by which the PRC reader reports malformed data. Each one's
// message is its own class name, so that whoever catches a std::exception
// can still tell them apart. A caller that wants the reader's verdict only
// catches them all and treats the data as giving nothing.

#include <stdexcept>

namespace prc {

// A read past the bits of a section, or bits that form no valid value.
class file_error : public std::runtime_error {
 public:
  file_error() : std::runtime_error("file_error") {}
};

// A container or field whose values cannot describe a PRC file.
class invalid_file_error : public std::runtime_error {
 public:
  invalid_file_error() : std::runtime_error("invalid_file_error") {}
};

}  // namespace prc
