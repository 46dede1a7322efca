/*
 * Reads the container in two steps: ReadFileHeader takes the table of structures and offsets, then
 * the body seeks to the sections and inflates them. AssignSectionSizes must run in between, since
 * ReadFileStructure indexes the sizes it fills. One inflate budget passes through all these
 * sections, so they draw on a common allowance. Failures leave as exceptions, and ReadFile then
 * returns no partial file.
 */
#include "prc/primary/ReadFile.h"

#include "prc/Errors.h"

namespace prc::primary {
namespace {

// A position at or past the end gives 0 instead of wrapping to a huge rest.
uint64_t Rest(io::stream& in) {
  const uint64_t size = in.Size();
  const uint64_t position = in.Tell();
  return position < size ? size - position : 0;
}

// A count of records of at least recordBytes each must fit in what remains.
uint32_t ReadCount(io::stream& in, uint64_t recordBytes) {
  const uint32_t count = in.ReadUInt32();
  // With 40 bytes left and 4 a record, a count of 10 is accepted and 11 is not; this bounds the
  // loops and lists that follow by the size of the data.
  if (count > Rest(in) / recordBytes) throw invalid_file_error();
  return count;
}

Id ReadId(io::stream& in) {
  Id id{};
  for (uint32_t& word : id) word = in.ReadUInt32();
  return id;
}

std::shared_ptr<const Bytes> InflateAt(io::stream& in, uint32_t offset, uint32_t size,
                                       secondary::InflateBudget& budget) {
  in.Seek(offset);
  const Bytes compressed = in.ReadBytes(size);
  return secondary::InflateSectionShared(compressed, budget);
}

// id, reserved, section count and three offsets at the least.
constexpr uint64_t kMinStructureInfoBytes = 4 * 4 + 4 + 4 + 3 * 4;

}  // namespace

void ReadHeader(io::stream& in, Header& header) {
  for (uint8_t& byte : header.signature) byte = in.ReadByte();
  if (header.signature != std::array<uint8_t, 3>{'P', 'R', 'C'}) throw invalid_file_error();
  header.minimalVersionForRead = in.ReadUInt32();
  header.authoringVersion = in.ReadUInt32();
  header.fileId = ReadId(in);
  header.applicationId = ReadId(in);
}

std::shared_ptr<FileStructureInfo> ReadFileStructureInfo(io::stream& in) {
  auto info = std::make_shared<FileStructureInfo>();
  info->id = ReadId(in);
  info->reserved = in.ReadUInt32();
  const uint32_t sections = ReadCount(in, 4);
  // ReadFileStructure uses sections 0 to 2, so fewer would put its indices out of range.
  if (sections < 3) throw invalid_file_error();
  for (uint32_t i = 0; i < sections; ++i) info->sectionOffsets.push_back(in.ReadUInt32());
  return info;
}

void SkipUncompressedFiles(io::stream& in) {
  const uint32_t files = ReadCount(in, 4);
  for (uint32_t i = 0; i < files; ++i) {
    const uint32_t size = in.ReadUInt32();
    // Checked first, so the seek below cannot pass the end of the data.
    if (size > Rest(in)) throw invalid_file_error();
    in.Seek(in.Tell() + size);
  }
}

void ReadFileHeader(io::stream& in, File& file) {
  ReadHeader(in, file.header);
  const uint32_t structures = ReadCount(in, kMinStructureInfoBytes);
  if (structures == 0) throw invalid_file_error();
  for (uint32_t i = 0; i < structures; ++i)
    file.structureInfos.push_back(ReadFileStructureInfo(in));
  file.modelStart = in.ReadUInt32();
  file.modelEnd = in.ReadUInt32();
  SkipUncompressedFiles(in);
}

std::shared_ptr<FileStructure> ReadFileStructure(io::stream& in, const FileStructureInfo& info,
                                                 secondary::InflateBudget& budget) {
  auto structure = std::make_shared<FileStructure>();
  in.Seek(info.sectionOffsets[0]);
  ReadHeader(in, structure->header);
  // The sections below are reached by their own offsets, so this call matters for its checks, not
  // for the position it leaves.
  SkipUncompressedFiles(in);
  structure->globals = InflateAt(in, info.sectionOffsets[1], info.sectionSizes[1], budget);
  structure->tree = InflateAt(in, info.sectionOffsets[2], info.sectionSizes[2], budget);
  return structure;
}

void AssignSectionSizes(File& file, uint64_t dataSize) {
  uint32_t previous = 0;
  FileStructureInfo* owner = nullptr;
  // A section's size is known only at the next offset, so each call closes the section before it,
  // which may belong to the previous structure. Offsets 100, 150 and 400 with the model at 900
  // give sizes 50, 250 and 500.
  auto next = [&](uint32_t offset) {
    if (offset > dataSize) throw invalid_file_error();
    if (owner) {
      if (offset < previous) throw invalid_file_error();
      owner->sectionSizes.push_back(offset - previous);
    }
    previous = offset;
  };
  for (const auto& info : file.structureInfos) {
    // Cleared so that a repeated call does not append a second set of sizes.
    info->sectionSizes.clear();
    for (uint32_t offset : info->sectionOffsets) {
      next(offset);
      owner = info.get();
    }
  }
  next(file.modelStart);
  // This keeps modelEnd - modelStart in ReadFileBody from wrapping.
  if (file.modelEnd < file.modelStart || file.modelEnd > dataSize) throw invalid_file_error();
}

void ReadFileBody(io::stream& in, File& file, secondary::InflateBudget& budget) {
  ReadFileHeader(in, file);
  AssignSectionSizes(file, in.Size());
  for (const auto& info : file.structureInfos)
    file.structures.push_back(ReadFileStructure(in, *info, budget));
  file.model = InflateAt(in, file.modelStart, file.modelEnd - file.modelStart, budget);
}

std::shared_ptr<File> ReadFile(io::stream& in) {
  auto file = std::make_shared<File>();
  secondary::InflateBudget budget;
  ReadFileBody(in, *file, budget);
  return file;
}

}  // namespace prc::primary
