/*
 * Moves the reader past annotation, picture and texture entities, keeping only the objects an
 * annotation names. Each Read starts with the common content and returns false at once when that
 * does. The calls after it must keep to the order of the fields in the data: the values carry no
 * marks, so one read too many or too few would garble what follows.
 */
#include "prc/secondary/AnnotationEntities.h"

#include "prc/secondary/BitCoding.h"
#include "prc/secondary/CompressedDouble.h"
#include "prc/secondary/EntityFields.h"
#include "prc/secondary/GraphicsEntities.h"
#include "prc/secondary/MarkupEntities.h"
#include "prc/secondary/ReadObject.h"

namespace prc::secondary {
namespace {

constexpr int32_t kBlendFunction = 3;
constexpr uint8_t kAlphaTest = 0x02;

// A source and, when it is given, its destination.
void SkipBlend(IO_Reader& reader) {
  // A source of 0 has no destination behind it; reading one anyway would take the next field.
  if (ReadInteger(reader.bits) != 0) ReadInteger(reader.bits);
}

}  // namespace

bool AnnotationItem::Read(IO_Reader& reader) {
  if (!ReadContentPRCBase(*this, reader)) return false;
  ReadGraphicsBlock(reader);
  markup = static_cast<ReferenceUID*>(ReadObject(reader, {kReferenceUidType}));
  ReadUserData(reader);
  return true;
}

bool AnnotationSet::Read(IO_Reader& reader) {
  if (!ReadContentPRCBase(*this, reader)) return false;
  ReadGraphicsBlock(reader);
  ReadEntityList(reader, entities,
                 {kAnnotationItemType, kAnnotationSetType, kAnnotationReferenceType});
  ReadUserData(reader);
  return true;
}

bool AnnotationReference::Read(IO_Reader& reader) {
  if (!ReadContentPRCBase(*this, reader)) return false;
  ReadGraphicsBlock(reader);
  ReadEntityList(reader, references, {kReferenceUidType});
  ReadUserData(reader);
  return true;
}

bool Picture::Read(IO_Reader& reader) {
  if (!ReadContentPRCBase(*this, reader)) return false;
  ReadInteger(reader.bits);  // format
  ReadUnsignedInteger(reader.bits);  // uncompressed file index plus one
  ReadUnsignedInteger(reader.bits);  // pixel width
  ReadUnsignedInteger(reader.bits);  // pixel height
  return true;
}

bool Texture::Read(IO_Reader& reader) {
  if (!ReadContentPRCBase(*this, reader)) return false;
  ReadUnsignedInteger(reader.bits);  // picture index plus one
  // Kept because it decides how many wrapping modes are read below.
  const uint8_t dimension = reader.bits.ReadCharacter();
  // Each nonzero value brings in the next: 0 ends the mapping after one integer, and the
  // transformation comes only when the first and third integers are both nonzero.
  if (ReadInteger(reader.bits) != 0) {  // mapping type
    ReadInteger(reader.bits);
    if (ReadInteger(reader.bits) != 0) ReadObject(reader, {kCartesianTransformType});
  }
  ReadUnsignedInteger(reader.bits);  // mapping attribute
  SkipDoubles(reader, ReadCount(reader));  // intensities
  const uint32_t components = ReadCount(reader);
  for (uint32_t i = 0; i < components; ++i) reader.bits.ReadCharacter();
  if (ReadInteger(reader.bits) == kBlendFunction) SkipDoubles(reader, 4);  // blend colour
  SkipBlend(reader);  // RGB
  SkipBlend(reader);  // alpha
  if (reader.bits.ReadCharacter() & kAlphaTest) {
    ReadInteger(reader.bits);
    ReadDouble(reader.bits);
  }
  ReadInteger(reader.bits);  // wrapping S
  // A dimension of 1 has S only, 2 adds T, and 3 adds R.
  if (dimension > 1) ReadInteger(reader.bits);  // T
  if (dimension > 2) ReadInteger(reader.bits);  // R
  if (reader.bits.ReadBit()) ReadObject(reader, {kTextureTransformationType});
  return true;
}

}  // namespace prc::secondary
