/*
 * Steps over an attribute's title and keyed values and keeps nothing; the reads serve to bring the
 * reader to whatever follows the attribute.
 */
#include "prc/secondary/Attribute.h"

#include "prc/Errors.h"
#include "prc/secondary/BitCoding.h"
#include "prc/secondary/CompressedDouble.h"
#include "prc/secondary/EntityRegistry.h"
#include "prc/secondary/IO_Reader.h"

namespace prc::secondary {
namespace {

// A predefined title by number, or a title of its own.
void SkipEntry(IO_Reader& reader) {
  if (reader.bits.ReadBit()) ReadUnsignedInteger(reader.bits);
  else ReadString(reader.bits);
}

}  // namespace

uint32_t Attribute::Type() const { return kAttributeType; }

bool Attribute::Read(IO_Reader& reader) {
  SkipEntry(reader);
  const uint32_t keys = ReadUnsignedInteger(reader.bits);
  for (uint32_t key = 0; key < keys; ++key) {
    SkipEntry(reader);
    // The type decides which coding the value has, and so where it ends. An unknown type cannot be
    // stepped over, which is why it ends the reading.
    switch (ReadUnsignedInteger(reader.bits)) {
      case 1:
        ReadInteger(reader.bits);
        break;
      case 2:
        ReadDouble(reader.bits);
        break;
      case 3:  // a time
        ReadUnsignedInteger(reader.bits);
        break;
      case 4:
        ReadString(reader.bits);
        break;
      default:
        throw invalid_file_error();
    }
  }
  return true;
}

}  // namespace prc::secondary
