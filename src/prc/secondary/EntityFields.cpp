/*
 * Builds the shared field readings on the bit reader, the double decoder and ReadObject, each call
 * leaving the cursor at the next field. The skipping forms decode as fully as the keeping ones,
 * since encoded lengths vary.
 */
#include "prc/secondary/EntityFields.h"

#include "prc/Errors.h"
#include "prc/primary/File.h"
#include "prc/secondary/BitCoding.h"
#include "prc/secondary/CompressedDouble.h"
#include "prc/secondary/IO_File.h"
#include "prc/secondary/IO_Structure.h"
#include "prc/secondary/ReadObject.h"

namespace prc::secondary {

uint32_t ReadCount(IO_Reader& reader) {
  const uint32_t count = ReadUnsignedInteger(reader.bits);
  // A count equal to the bits left still passes.
  if (count > reader.bits.BitsLeft()) throw file_error();
  return count;
}

void ReadEntityList(IO_Reader& reader, std::vector<PRCObject*>& into,
                    std::initializer_list<uint32_t> accepted) {
  const uint32_t count = ReadCount(reader);
  // Nothing is reserved from the count: a count of 1000 with 1200 bits left passes, yet the data
  // may end after a few entities.
  for (uint32_t i = 0; i < count; ++i) into.push_back(ReadObject(reader, accepted));
}

void SkipEntityList(IO_Reader& reader, std::initializer_list<uint32_t> accepted) {
  const uint32_t count = ReadCount(reader);
  for (uint32_t i = 0; i < count; ++i) ReadObject(reader, accepted);
}

void SkipDoubles(IO_Reader& reader, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) ReadDouble(reader.bits);
}

std::array<double, 3> ReadVector(IO_Reader& reader) {
  std::array<double, 3> v{};
  for (double& d : v) d = ReadDouble(reader.bits);
  return v;
}

bool FromLayoutVersion(const IO_Reader& reader) {
  return reader.file->container->header.authoringVersion >= kLayoutVersion;
}

std::array<uint32_t, 4> CurrentStructureId(const IO_Reader& reader) {
  if (!reader.structure->fileStructure) return {};
  return reader.structure->fileStructure->header.fileId;
}

}  // namespace prc::secondary
