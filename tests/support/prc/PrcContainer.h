#pragma once
// Assembles PRC containers for the reader's tests, apart from the reader:
// a file header, the file structures with their header sections and their
// compressed sections, and the model file, laid out one after the other
// with the offsets that locate them. Tests change the laid-out fields
// afterwards (through the offsets the assembler reports) to make a
// container hostile.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pympdf::testing {

using PrcBytes = std::vector<uint8_t>;

// zlib data of bytes, as compress2 writes it.
PrcBytes ZlibCompress(std::span<const uint8_t> bytes);

struct PrcStructure {
  std::array<uint32_t, 4> id{};
  // The sections after the header section, already compressed: the
  // globals, the tree, and any further ones.
  std::vector<PrcBytes> sections;
  std::vector<std::string> uncompressedFiles;  // in the structure's header
};

struct PrcLayout {
  PrcBytes bytes;
  // Where the fields the tests change lie.
  size_t structureCountAt = 0;
  std::vector<size_t> sectionCountAt;  // one per structure
  std::vector<std::vector<uint32_t>> sectionOffsets;
  size_t modelStartAt = 0;  // the model end follows
  size_t uncompressedCountAt = 0;
};

struct PrcContainer {
  uint32_t authoringVersion = 8137;
  std::vector<PrcStructure> structures;
  PrcBytes model;  // compressed
  std::vector<std::string> uncompressedFiles;  // in the file header

  PrcLayout Assemble() const;
};

void PutUInt32(PrcBytes& bytes, size_t at, uint32_t value);

}  // namespace pympdf::testing
