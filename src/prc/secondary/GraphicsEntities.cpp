/*
 * Decodes each entity in strict field order, because a field missed or read twice would misplace
 * everything after it. Representation items share a common head, then read what their type code
 * calls for, and end with user data. Graphics entities start from the content base and switch on
 * the code in the same way. Transforms and sets keep their values, while most other fields are
 * decoded only to move the cursor.
 */
#include "prc/secondary/GraphicsEntities.h"

#include "prc/secondary/BitCoding.h"
#include "prc/secondary/CompressedDouble.h"
#include "prc/secondary/Containment.h"
#include "prc/secondary/EntityFields.h"
#include "prc/secondary/MarkupEntities.h"
#include "prc/secondary/ReadObject.h"

namespace prc::secondary {
namespace {

// Bits of the behaviour byte, shared by both transformation readers. They combine freely: 0x09 is
// a translation with a uniform scale.
constexpr uint8_t kTranslate = 0x01;
constexpr uint8_t kRotate = 0x02;
constexpr uint8_t kScale = 0x08;
constexpr uint8_t kNonUniformScale = 0x10;
constexpr uint8_t kNonOrthogonal = 0x20;
constexpr uint8_t kHomogeneous = 0x40;

void SkipBits(IO_Reader& reader, unsigned count) {
  for (unsigned i = 0; i < count; ++i) reader.bits.ReadBit();
}

// A choice bit and the index it qualifies, both dropped.
void SkipChoice(IO_Reader& reader) {
  reader.bits.ReadBit();
  ReadUnsignedInteger(reader.bits);
}

void SkipUnsigned(IO_Reader& reader, unsigned count) {
  for (unsigned i = 0; i < count; ++i) ReadUnsignedInteger(reader.bits);
}

}  // namespace

bool CartesianTransform::Read(IO_Reader& reader) {
  behaviour = reader.bits.ReadCharacter();
  if (behaviour & kTranslate) origin = ReadVector(reader);
  // This bit takes precedence over rotation: 0x22 reads three axes, nine doubles, and not two.
  // With rotation alone zAxis keeps its zero default.
  if (behaviour & kNonOrthogonal) {
    xAxis = ReadVector(reader);
    yAxis = ReadVector(reader);
    zAxis = ReadVector(reader);
  } else if (behaviour & kRotate) {
    xAxis = ReadVector(reader);
    yAxis = ReadVector(reader);
  }
  // Writers give a non-uniform scale its three factors whether or not they
  // also set the uniform bit.
  if (behaviour & kNonUniformScale) {
    scale = ReadVector(reader);
  } else if (behaviour & kScale) {
    const double uniform = ReadDouble(reader.bits);
    scale = {uniform, uniform, uniform};
  }
  // Without this bit the four terms stay at their default of 1.0.
  if (behaviour & kHomogeneous)
    for (double& term : homogeneous) term = ReadDouble(reader.bits);
  return true;
}

bool GeneralTransform::Read(IO_Reader& reader) {
  for (double& value : coefficients) value = ReadDouble(reader.bits);
  return true;
}

void ReadRepresentationItemContent(RepresentationItem& item, IO_Reader& reader) {
  ReadContentPRCBase(item, reader);
  ReadGraphicsBlock(reader);
  item.localCoordinateSystemIndex = ReadUnsignedInteger(reader.bits);
  item.tessellationIndex = ReadUnsignedInteger(reader.bits);
}

bool RI_Leaf::Read(IO_Reader& reader) {
  ReadRepresentationItemContent(*this, reader);
  switch (Type()) {
    case kRiBrepModelType:
      // A leading bit says whether the two integers are present; the bit after them is there in
      // either case.
      if (reader.bits.ReadBit()) SkipUnsigned(reader, 2);
      reader.bits.ReadBit();
      break;
    case kRiCurveType:
    case kRiPlaneType:
      if (reader.bits.ReadBit()) SkipUnsigned(reader, 2);
      break;
    case kRiDirectionType:
      if (reader.bits.ReadBit()) SkipDoubles(reader, 3);  // origin
      SkipDoubles(reader, 3);
      break;
    case kRiPointSetType: {
      const uint32_t points = ReadCount(reader);
      // Skipped point by point, since points * 3 in 32 bits would wrap from 1431655766 points on,
      // leaving 2 doubles to skip.
      for (uint32_t i = 0; i < points; ++i) SkipDoubles(reader, 3);
      break;
    }
    case kRiPolyBrepModelType:
      reader.bits.ReadBit();
      break;
    default:  // a poly wire has nothing more
      break;
  }
  ReadUserData(reader);
  return true;
}

bool RI_Set::Read(IO_Reader& reader) {
  ReadRepresentationItemContent(*this, reader);
  ReadEntityList(reader, items,
                 {kRiBrepModelType, kRiCurveType, kRiDirectionType, kRiPlaneType, kRiPointSetType,
                  kRiPolyBrepModelType, kRiPolyWireType, kRiSetType, kRiCoordinateSystemType});
  ReadUserData(reader);
  return true;
}

// Begins a new walk, which comes back through ReferencesWithin. That method must pass on the walk
// it was given, or the visited set and depth would start over at each nested set.
bool RI_Set::References(const PRCObject* other) const { return StartReferences(*this, other); }

bool RI_Set::ReferencesWithin(const PRCObject* other, ContainmentWalk& walk) const {
  return other == this || WalkAnyReferences(items, other, walk);
}

bool RI_CoordinateSystem::Read(IO_Reader& reader) {
  ReadRepresentationItemContent(*this, reader);
  // The cast relies on the accepted list: both codes build classes derived from Transform. A code
  // added here must do the same.
  transformation =
      static_cast<Transform*>(ReadObject(reader, {kCartesianTransformType, kGeneralTransformType}));
  ReadUserData(reader);
  return true;
}

bool GraphicsEntity::Read(IO_Reader& reader) {
  if (!ReadContentPRCBase(*this, reader)) return false;
  switch (Type()) {
    case kLineStyleType:
      ReadDouble(reader.bits);  // width
      SkipChoice(reader);  // pattern or picture
      SkipChoice(reader);  // material or colour
      // Four optional bytes, each behind its own presence bit, so this takes between 4 and 36
      // bits.
      for (int i = 0; i < 4; ++i)
        if (reader.bits.ReadBit()) reader.bits.ReadCharacter();
      break;
    case kMaterialType:
      SkipUnsigned(reader, 4);  // colours
      SkipDoubles(reader, 5);  // shininess and alphas
      break;
    case kTextureApplicationType:
      SkipUnsigned(reader, 4);
      break;
    case kLinePatternType:
      // The count comes first in the data and is read before the skipping starts, being its
      // argument.
      SkipDoubles(reader, ReadCount(reader));  // lengths
      ReadDouble(reader.bits);  // phase
      reader.bits.ReadBit();
      break;
    case kDottingPatternType:
      ReadDouble(reader.bits);
      reader.bits.ReadBit();
      ReadInteger(reader.bits);
      break;
    case kHatchingPatternType: {
      const uint32_t lines = ReadCount(reader);
      for (uint32_t i = 0; i < lines; ++i) {
        SkipDoubles(reader, 5);
        ReadUnsignedInteger(reader.bits);
      }
      break;
    }
    case kSolidPatternType:
      reader.bits.ReadBit();
      ReadUnsignedInteger(reader.bits);
      break;
    case kVPicturePatternType:
      SkipDoubles(reader, 2);
      // The nested markup is a whole entity, so only ReadObject can find where it ends.
      ReadObject(reader, {kTessMarkupType});
      break;
    default:
      break;
  }
  return true;
}

bool TextureTransformation::Read(IO_Reader& reader) {
  SkipBits(reader, 2);
  const bool twoDimensional = reader.bits.ReadBit();
  const uint8_t behaviour = reader.bits.ReadCharacter();
  // Per dimension: translation, full matrix, axes, extra scale factors,
  // homogeneous terms.
  const unsigned d = twoDimensional ? 2 : 3;
  // In two dimensions, 0x61 skips 2 for the translation, 4 for the matrix and 3 homogeneous terms,
  // nine doubles in all.
  if (behaviour & kTranslate) SkipDoubles(reader, d);
  if (behaviour & kNonOrthogonal) SkipDoubles(reader, d * d);
  else if (behaviour & kRotate) SkipDoubles(reader, twoDimensional ? 2 : 6);
  if (behaviour & kScale) SkipDoubles(reader, (behaviour & kNonUniformScale) ? d : 1);
  if (behaviour & kHomogeneous) SkipDoubles(reader, d + 1);
  return true;
}

}  // namespace prc::secondary
