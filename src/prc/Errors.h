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

// Compressed data that does not inflate, stops short, or inflates to more
// than one read allows.
class zlib_error : public std::runtime_error {
 public:
  zlib_error() : std::runtime_error("zlib_error") {}
};

// Schema entries in a file whose layout the reader does not know.
class schema_error : public std::runtime_error {
 public:
  schema_error() : std::runtime_error("schema_error") {}
};

// An entity whose own reading failed, or a reading nested or repeated past
// what the reader allows.
class read_object_error : public std::runtime_error {
 public:
  read_object_error() : std::runtime_error("read_object_error") {}
};

// A type code not accepted where it stands, or one the reader has no class
// for.
class entity_type_error : public std::runtime_error {
 public:
  entity_type_error() : std::runtime_error("entity_type_error") {}
};

}  // namespace prc
