#pragma once
// A reading context for the PRC entity tests: a container of one file
// structure of id {7, 7, 7, 7} (or of the structures given) at an authoring
// version, and readers over written bits for that structure, so entities
// read as they would from its sections.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "prc/primary/File.h"
#include "prc/secondary/IO_File.h"
#include "prc/secondary/IO_Reader.h"
#include "prc/secondary/IO_Structure.h"
#include "support/prc/PrcWriter.h"

namespace pympdf::testing {

inline constexpr std::array<uint32_t, 4> kPrcStructureId = {7, 7, 7, 7};

struct PrcReadingContext {
  explicit PrcReadingContext(uint32_t authoring = 8137) {
    auto container = std::make_shared<prc::primary::File>();
    container->header.authoringVersion = authoring;
    auto structure = std::make_shared<prc::primary::FileStructure>();
    structure->header.fileId = kPrcStructureId;
    structure->globals = std::make_shared<const std::vector<uint8_t>>();
    structure->tree = std::make_shared<const std::vector<uint8_t>>();
    container->structures.push_back(structure);
    file = std::make_unique<prc::secondary::IO_File>(container);
    prc::secondary::CreateStructures(*file);
  }
  prc::secondary::IO_Reader Reader(const PrcWriter& writer) {
    return prc::secondary::IO_Reader(structure(),
                                     std::make_shared<const std::vector<uint8_t>>(writer.Bytes()));
  }
  prc::secondary::IO_Structure& structure() { return *file->structures[0]; }

  std::unique_ptr<prc::secondary::IO_File> file;
};

// The message of what read throws; "" when it returns.
inline std::string PrcOutcome(const std::function<void()>& read) {
  try {
    read();
    return "";
  } catch (const std::exception& error) {
    return error.what();
  }
}

}  // namespace pympdf::testing
