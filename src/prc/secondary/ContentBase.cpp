#include "prc/secondary/ContentBase.h"

#include "prc/secondary/BitCoding.h"
#include "prc/secondary/EntityFields.h"
#include "prc/secondary/EntityRegistry.h"
#include "prc/secondary/IO_Structure.h"
#include "prc/secondary/ReadObject.h"

namespace prc::secondary {
namespace {

void ReadAttributes(std::vector<PRCObject*>& attributes, IO_Reader& reader) {
  ReadEntityList(reader, attributes, {kAttributeType});
}

// A set bit means the file reuses its current name, which the reader does
// not keep: the name stays empty.
std::string ReadName(IO_Reader& reader) {
  if (reader.bits.ReadBit()) return {};
  return ReadString(reader.bits);
}

}  // namespace

bool ReadContentPRCBase(ContentBase& entity, IO_Reader& reader) {
  ReadAttributes(entity.attributes, reader);
  entity.name = ReadName(reader);
  if (IsReferenceableType(entity.type)) {
    ReadUnsignedInteger(reader.bits);  // CAD identifier
    ReadUnsignedInteger(reader.bits);  // CAD persistent identifier
    entity.uniqueId = ReadUnsignedInteger(reader.bits);
    reader.structure->entitiesByUniqueId[entity.uniqueId] = &entity;
  }
  return true;
}

bool ReadBaseGeometry(GeometryBase& entity, IO_Reader& reader) {
  if (!reader.bits.ReadBit()) return true;
  ReadAttributes(entity.attributes, reader);
  entity.name = ReadName(reader);
  entity.uniqueId = ReadUnsignedInteger(reader.bits);
  return true;
}

void ReadGraphicsBlock(IO_Reader& reader) {
  if (reader.bits.ReadBit()) return;
  ReadUnsignedInteger(reader.bits);  // layer index
  ReadUnsignedInteger(reader.bits);  // line style index
  reader.bits.ReadCharacter();  // behaviour bits
  reader.bits.ReadCharacter();
}

void ReadUserData(IO_Reader& reader) { SkipUserData(reader.bits); }

}  // namespace prc::secondary
