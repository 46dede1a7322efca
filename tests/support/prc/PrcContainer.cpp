/*
 * Lays a container out in one growing byte vector in two steps: fields whose values are not known
 * yet are written as zeros and their positions remembered, then overwritten once the parts they
 * locate have been appended. Assemble drives this with the small append helpers and PutUInt32, and
 * returns the positions with the bytes. Sections and model go in as they are, so the caller
 * compresses them first, with ZlibCompress for instance.
 */
#include "support/prc/PrcContainer.h"

#include <zlib.h>

#include <stdexcept>

namespace pympdf::testing {
namespace {

// Lowest byte first: 8137, which is 0x1FC9, becomes C9 1F 00 00.
void Append32(PrcBytes& bytes, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// The header takes 43 bytes: 3 for the letters, 4 for each version and 16 for each id.
void AppendHeader(PrcBytes& bytes, uint32_t authoring, const std::array<uint32_t, 4>& id) {
  bytes.insert(bytes.end(), {'P', 'R', 'C'});
  Append32(bytes, 8137);  // minimal version for read
  Append32(bytes, authoring);
  for (uint32_t word : id) Append32(bytes, word);
  for (uint32_t word : {0x11u, 0x22u, 0x33u, 0x44u}) Append32(bytes, word);  // application id
}

void AppendFiles(PrcBytes& bytes, const std::vector<std::string>& files) {
  Append32(bytes, static_cast<uint32_t>(files.size()));
  for (const std::string& file : files) {
    Append32(bytes, static_cast<uint32_t>(file.size()));
    bytes.insert(bytes.end(), file.begin(), file.end());
  }
}

}  // namespace

PrcBytes ZlibCompress(std::span<const uint8_t> bytes) {
  // The bound is the largest size the result can have; compress2 replaces it with the real size,
  // to which the vector is then cut.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  PrcBytes out(size);
  if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 9) != Z_OK)
    throw std::runtime_error("compress2 failed");
  out.resize(size);
  return out;
}

// Overwrites four existing bytes, lowest first. A position outside the vector throws through at()
// and never extends it.
void PutUInt32(PrcBytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
}

PrcLayout PrcContainer::Assemble() const {
  PrcLayout layout;
  PrcBytes& out = layout.bytes;
  AppendHeader(out, authoringVersion, {1, 2, 3, 4});
  layout.structureCountAt = out.size();
  Append32(out, static_cast<uint32_t>(structures.size()));
  std::vector<size_t> offsetsAt;
  for (const PrcStructure& structure : structures) {
    for (uint32_t word : structure.id) Append32(out, word);
    Append32(out, 0);  // reserved
    layout.sectionCountAt.push_back(out.size());
    // The extra one is the structure's header section. Two sections give a count of 3 and three
    // offset slots, which is why the loop below runs up to and including size().
    Append32(out, static_cast<uint32_t>(structure.sections.size() + 1));
    offsetsAt.push_back(out.size());
    for (size_t i = 0; i <= structure.sections.size(); ++i) Append32(out, 0);
  }
  layout.modelStartAt = out.size();
  Append32(out, 0);
  Append32(out, 0);
  layout.uncompressedCountAt = out.size();
  AppendFiles(out, uncompressedFiles);

  for (size_t s = 0; s < structures.size(); ++s) {
    const PrcStructure& structure = structures[s];
    // The first offset is that of the structure's own header, taken before it is appended; each
    // section adds its own in the same way.
    std::vector<uint32_t> offsets = {static_cast<uint32_t>(out.size())};
    AppendHeader(out, authoringVersion, structure.id);
    AppendFiles(out, structure.uncompressedFiles);
    for (const PrcBytes& section : structure.sections) {
      offsets.push_back(static_cast<uint32_t>(out.size()));
      out.insert(out.end(), section.begin(), section.end());
    }
    for (size_t i = 0; i < offsets.size(); ++i) PutUInt32(out, offsetsAt[s] + 4 * i, offsets[i]);
    layout.sectionOffsets.push_back(offsets);
  }
  // The end is taken after the model is appended, so it equals the container's size.
  PutUInt32(out, layout.modelStartAt, static_cast<uint32_t>(out.size()));
  out.insert(out.end(), model.begin(), model.end());
  PutUInt32(out, layout.modelStartAt + 4, static_cast<uint32_t>(out.size()));
  return layout;
}

}  // namespace pympdf::testing
