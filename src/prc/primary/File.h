#pragma once
// The container of a PRC file as read: its header, where each file
// structure's sections lie, each structure's header with its globals and
// tree sections inflated, and the inflated model file. The other sections
// of a structure (geometry, tessellation) are located but never read.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace prc::primary {

using Id = std::array<uint32_t, 4>;
using Bytes = std::vector<uint8_t>;

struct Header {
  std::array<uint8_t, 3> signature{};
  uint32_t minimalVersionForRead = 0;
  uint32_t authoringVersion = 0;
  Id fileId{};
  Id applicationId{};
};

struct FileStructureInfo {
  Id id{};
  uint32_t reserved = 0;
  // Absolute offsets in the data; each section runs to the next offset of
  // the file (the last one of the last structure to the model file).
  std::vector<uint32_t> sectionOffsets;
  std::vector<uint32_t> sectionSizes;
};

struct FileStructure {
  Header header;
  std::shared_ptr<const Bytes> globals;
  std::shared_ptr<const Bytes> tree;
};

struct File {
  Header header;
  std::vector<std::shared_ptr<FileStructureInfo>> structureInfos;
  uint32_t modelStart = 0;
  uint32_t modelEnd = 0;
  std::vector<std::shared_ptr<FileStructure>> structures;
  std::shared_ptr<const Bytes> model;
};

}  // namespace prc::primary
