/*
 * Ties the bits of one section to the structure that takes its entities and to that structure's
 * file.
 */
#include "prc/secondary/IO_Reader.h"

#include "prc/secondary/IO_Structure.h"

namespace prc::secondary {

IO_Reader::IO_Reader(IO_Structure& structure, std::shared_ptr<const std::vector<uint8_t>> section)
    : file(structure.file), structure(&structure), bits(std::move(section)) {}

}  // namespace prc::secondary
