/*
 * ReadGroups carries both integer readings: the unsigned one takes its value, the signed one also
 * its group count, to find the sign bit. Strings, ids and skipped data build on the unsigned
 * reading.
 */
#include "prc/secondary/BitCoding.h"

#include "prc/Errors.h"

namespace prc::secondary {
namespace {

struct Groups {
  uint32_t value = 0;
  uint32_t count = 0;
};

Groups ReadGroups(BitReader& reader) {
  Groups groups;
  if (!reader.ReadBit()) return groups;
  do {
    // The count wraps at 2^32, a multiple of 32, so the shift stays right.
    groups.value |= uint32_t{reader.ReadCharacter()} << ((8u * groups.count) & 31u);
    ++groups.count;
  } while (reader.ReadBit());
  return groups;
}

}  // namespace

uint32_t ReadUnsignedInteger(BitReader& reader) { return ReadGroups(reader).value; }

int32_t ReadInteger(BitReader& reader) {
  const Groups groups = ReadGroups(reader);
  // One group of 0xFF shifts up and back by 24 and gives -1; zero or four groups give a shift of
  // 0.
  const uint32_t shift = (32u - 8u * groups.count) & 31u;
  return static_cast<int32_t>(groups.value << shift) >> shift;
}

std::string ReadString(BitReader& reader) {
  if (!reader.ReadBit()) return {};
  const uint32_t length = ReadUnsignedInteger(reader);
  // Taken in 64 bits, since a length of 0x20000000 times 8 would wrap to 0 in 32.
  if (uint64_t{length} * 8 > reader.BitsLeft()) throw file_error();
  std::string text(length, '\0');
  for (char& c : text) c = static_cast<char>(reader.ReadCharacter());
  return text;
}

void SkipUserData(BitReader& reader) { reader.Skip(ReadUnsignedInteger(reader)); }

uint32_t PeekUnsignedInteger(BitReader& reader) {
  reader.PushReadPosition();
  try {
    const uint32_t value = ReadUnsignedInteger(reader);
    reader.PopReadPosition();
    return value;
  } catch (...) {
    // A failed read must pop as well, to keep push and pop paired.
    reader.PopReadPosition();
    throw;
  }
}

UniqueId ReadUniqueId(BitReader& reader) {
  UniqueId id{};
  for (uint32_t& word : id) word = ReadUnsignedInteger(reader);
  return id;
}

void WriteUnsignedInteger(BitWriter& writer, uint32_t value) {
  // 300 (0x12C) is written as 1, 0x2C, 1, 0x01, 0; zero is a single 0 bit.
  while (value != 0) {
    writer.WriteBit(true);
    for (uint32_t mask = 0x80; mask != 0; mask >>= 1) writer.WriteBit((value & mask) != 0);
    value >>= 8;
  }
  writer.WriteBit(false);
}

}  // namespace prc::secondary
