/*
 * Reads references by unique id and the markup entities that carry them, field by field from the
 * section's bits. Optional references follow a bit of their own and stay null when it is clear.
 * Nothing is resolved here: a reference keeps the ids of its target, not a pointer to it. The
 * fields carry no lengths that would let a reader jump ahead, so unused ones are read too, and a
 * change in the order of reads would shift everything after it.
 */
#include "prc/secondary/MarkupEntities.h"

#include "prc/secondary/BitCoding.h"
#include "prc/secondary/CompressedDouble.h"
#include "prc/secondary/EntityFields.h"
#include "prc/secondary/ReadObject.h"

namespace prc::secondary {
namespace {

constexpr uint32_t kReferenceOnTopologyType = 206;

// Code 147 lies between the two ranges and does not count as topological.
bool IsTopologyCode(uint32_t code) {
  return (code >= 143 && code <= 146) || (code >= 148 && code <= 151);
}

// ReadObject accepts just the one code here, which is what the cast rests on.
ReferenceUID* ReadReference(IO_Reader& reader) {
  return static_cast<ReferenceUID*>(ReadObject(reader, {kReferenceUidType}));
}

// A reference announced by its own bit. One to a topological item would be
// read as a reference on topology, which the reader has no class for: the
// request ends the reading as a code it cannot take.
ReferenceUID* ReadAnnouncedReference(IO_Reader& reader) {
  if (IsTopologyCode(PeekUnsignedInteger(reader.bits))) {
    ReadObject(reader, {kReferenceOnTopologyType});
    return nullptr;
  }
  return ReadReference(reader);
}

}  // namespace

bool ReferenceUID::Read(IO_Reader& reader) {
  referencedType = ReadUnsignedInteger(reader.bits);
  sameFileStructure = reader.bits.ReadBit();
  // The structure id is in the data only when the bit is clear. Otherwise it is filled in from the
  // structure being read, so the reference names its target fully in both cases.
  fileStructureId = sameFileStructure ? CurrentStructureId(reader) : ReadUniqueId(reader.bits);
  uniqueId = ReadUnsignedInteger(reader.bits);
  return true;
}

// Stops before the user data, because a linked item has further fields between this part and its
// user data. Each caller reads the user data itself, last.
void ReadEntityReferenceContent(EntityReference& entity, IO_Reader& reader) {
  ReadContentPRCBase(entity, reader);
  ReadGraphicsBlock(reader);
  entity.localCoordinateSystemIndex = ReadUnsignedInteger(reader.bits);
  if (reader.bits.ReadBit()) entity.reference = ReadAnnouncedReference(reader);
}

bool ReferenceToBase::Read(IO_Reader& reader) {
  ReadEntityReferenceContent(*this, reader);
  ReadUserData(reader);
  return true;
}

bool MarkupLinkedItem::Read(IO_Reader& reader) {
  ReadEntityReferenceContent(*this, reader);
  if (reader.bits.ReadBit()) markupReference = ReadAnnouncedReference(reader);
  for (uint8_t& flag : flags) flag = reader.bits.ReadBit() ? 1 : 0;
  ReadUserData(reader);
  return true;
}

bool Markup::Read(IO_Reader& reader) {
  if (!ReadContentPRCBase(*this, reader)) return false;
  ReadGraphicsBlock(reader);
  markupType = ReadUnsignedInteger(reader.bits);
  subType = ReadUnsignedInteger(reader.bits);
  // Both lists hold references by unique id, not the items and leaders themselves; those entities
  // are read by ReadMarkupData.
  ReadEntityList(reader, linkedItems, {kReferenceUidType});
  ReadEntityList(reader, leaders, {kReferenceUidType});
  tessellationIndex = ReadUnsignedInteger(reader.bits);
  ReadUserData(reader);
  return true;
}

bool MarkupLeader::Read(IO_Reader& reader) {
  if (!ReadContentPRCBase(*this, reader)) return false;
  ReadGraphicsBlock(reader);
  // No look-ahead here: a leader's references are always to entities.
  if (reader.bits.ReadBit()) markupReference = ReadReference(reader);
  if (reader.bits.ReadBit()) nextLeaderReference = ReadReference(reader);
  tessellationIndex = ReadUnsignedInteger(reader.bits);
  ReadUserData(reader);
  return true;
}

// Keeps nothing of the tessellation, but consumes all its fields so that the next entity starts at
// the right bit. Each count comes directly before the values it covers.
bool TessMarkup::Read(IO_Reader& reader) {
  reader.bits.ReadBit();
  SkipDoubles(reader, ReadCount(reader));  // coordinates
  const uint32_t codes = ReadCount(reader);
  for (uint32_t i = 0; i < codes; ++i) ReadInteger(reader.bits);
  const uint32_t words = ReadCount(reader);
  for (uint32_t i = 0; i < words; ++i) ReadUnsignedInteger(reader.bits);
  ReadString(reader.bits);  // label
  reader.bits.ReadCharacter();  // behaviour
  return true;
}

}  // namespace prc::secondary
