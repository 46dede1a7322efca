/*
 * Reads the view entities from a bit stream, each Read filling its object's fields in stream
 * order. All of them draw on one shared reader, so a value's position depends on the reads before
 * it: a read that is added, dropped or moved shifts whatever follows. The lights build on each
 * other, each level reading its base level first and then its own fields. A Read returns false
 * when its base part fails; the reads after that do not affect the result.
 */
#include "prc/secondary/ViewEntities.h"

#include "prc/secondary/BitCoding.h"
#include "prc/secondary/CompressedDouble.h"
#include "prc/secondary/EntityFields.h"
#include "prc/secondary/MarkupEntities.h"
#include "prc/secondary/ReadObject.h"

namespace prc::secondary {
namespace {

// Public readers take a view's display filters as filters; the layout this
// reader follows gives them as references. Kept in this one place should
// the evidence come to favour the other reading.
constexpr uint32_t kViewDisplayFilterType = kReferenceUidType;

double ReadOne(IO_Reader& reader) { return ReadDouble(reader.bits); }

}  // namespace

bool Plane::Read(IO_Reader& reader) {
  if (!ReadBaseGeometry(*this, reader)) return false;
  extensionWord = ReadUnsignedInteger(reader.bits);
  transformationPresent = true;  // no bit for it
  // The low bits say which parts follow. With 0x09 the origin and the scale are read and the axes
  // keep their initial zeros; with 0x02 the two axes come together and the scale stays 1.0.
  behaviour = reader.bits.ReadCharacter();
  if (behaviour & 0x01) origin = ReadVector(reader);
  if (behaviour & 0x02) {
    xAxis = ReadVector(reader);
    yAxis = ReadVector(reader);
  }
  if (behaviour & 0x08) uniformScale = ReadOne(reader);
  // These eight doubles are read whatever behaviour holds.
  for (double& value : parameters) value = ReadOne(reader);
  return true;
}

// After the base part nothing is conditional: both fields of view are read for an orthographic
// camera too.
bool Camera::Read(IO_Reader& reader) {
  if (!ReadContentPRCBase(*this, reader)) return false;
  orthographic = reader.bits.ReadBit();
  position = ReadVector(reader);
  lookAt = ReadVector(reader);
  up = ReadVector(reader);
  fieldOfViewX = ReadOne(reader);
  fieldOfViewY = ReadOne(reader);
  aspectRatio = ReadOne(reader);
  nearDistance = ReadOne(reader);
  farDistance = ReadOne(reader);
  zoomFactor = ReadOne(reader);
  return true;
}

// The closing ReadUserData belongs to this level, and each derived level with fields of its own
// makes another such call. A spot light therefore makes three: after the colours, after the
// attenuations and after the fall-off exponent.
bool Light::ReadLight(IO_Reader& reader) {
  if (!ReadContentPRCBase(*this, reader)) return false;
  ambientColour = ReadUnsignedInteger(reader.bits);
  diffuseColour = ReadUnsignedInteger(reader.bits);
  specularColour = ReadUnsignedInteger(reader.bits);
  ReadUserData(reader);
  return true;
}

bool PointLight::ReadPointLight(IO_Reader& reader) {
  if (!ReadLight(reader)) return false;
  location = ReadVector(reader);
  constantAttenuation = ReadOne(reader);
  linearAttenuation = ReadOne(reader);
  quadraticAttenuation = ReadOne(reader);
  ReadUserData(reader);
  return true;
}

bool SpotLight::Read(IO_Reader& reader) {
  if (!ReadPointLight(reader)) return false;
  direction = ReadVector(reader);
  fallOffAngle = ReadOne(reader);
  fallOffExponent = ReadOne(reader);
  ReadUserData(reader);
  return true;
}

bool DirectionLight::Read(IO_Reader& reader) {
  if (!ReadLight(reader)) return false;
  direction = ReadVector(reader);
  // Files of the older layout go straight on to the user data, and intensity stays 0.
  if (FromLayoutVersion(reader)) intensity = ReadOne(reader);
  ReadUserData(reader);
  return true;
}

bool SceneDisplayParameters::Read(IO_Reader& reader) {
  if (!ReadContentPRCBase(*this, reader)) return false;
  isActive = reader.bits.ReadBit();
  ReadEntityList(reader, lights,
                 {kAmbientLightType, kPointLightType, kDirectionLightType, kSpotLightType});
  // One bit tells whether a camera follows; without it the pointer stays null. The static_cast
  // checks nothing at run time, so the type list must name no type but Camera's.
  if (reader.bits.ReadBit()) camera = static_cast<Camera*>(ReadObject(reader, {kCameraType}));
  hasRotationCentre = reader.bits.ReadBit();
  if (hasRotationCentre) rotationCentre = ReadVector(reader);
  const uint32_t planes = ReadCount(reader);
  for (uint32_t i = 0; i < planes; ++i)
    clippingPlanes.push_back(static_cast<Plane*>(ReadObject(reader, {kPlaneType})));
  backgroundStyleIndex = ReadUnsignedInteger(reader.bits);
  defaultStyleIndex = ReadUnsignedInteger(reader.bits);
  const uint32_t pairs = ReadCount(reader);
  for (uint32_t i = 0; i < pairs; ++i) {
    // The style index precedes its entity type in the stream, so it is held until the key is read:
    // 5 followed by 86 gives planes style 5. A type that occurs twice keeps the later style.
    const uint32_t style = ReadUnsignedInteger(reader.bits);
    defaultStylePerType[ReadUnsignedInteger(reader.bits)] = style;
  }
  if (FromLayoutVersion(reader)) finalFlag = reader.bits.ReadBit();
  return true;
}

bool MarkupView::Read(IO_Reader& reader) {
  if (!ReadContentPRCBase(*this, reader)) return false;
  ReadGraphicsBlock(reader);
  ReadEntityList(reader, annotations, {kReferenceUidType});
  // The plane has no presence bit, unlike the scene display parameters after it.
  annotationPlane = static_cast<Plane*>(ReadObject(reader, {kPlaneType}));
  if (reader.bits.ReadBit()) {
    sceneDisplayParameters =
        static_cast<SceneDisplayParameters*>(ReadObject(reader, {kSceneDisplayParametersType}));
  }
  // The user data below follows in both layouts and must stay outside this condition.
  if (FromLayoutVersion(reader)) {
    for (uint8_t& flag : flags) flag = reader.bits.ReadBit() ? 1 : 0;
    ReadEntityList(reader, linkedItems, {kReferenceUidType});
    ReadEntityList(reader, displayFilters, {kViewDisplayFilterType});
  }
  ReadUserData(reader);
  return true;
}

bool Filter::Read(IO_Reader& reader) {
  if (!ReadContentPRCBase(*this, reader)) return false;
  isActive = reader.bits.ReadBit();
  layerFilterInclusive = reader.bits.ReadBit();
  const uint32_t layers = ReadCount(reader);
  for (uint32_t i = 0; i < layers; ++i) layerIndices.push_back(ReadUnsignedInteger(reader.bits));
  entityFilterInclusive = reader.bits.ReadBit();
  ReadEntityList(reader, entityReferences, {kEntityReferenceType});
  ReadUserData(reader);
  return true;
}

}  // namespace prc::secondary
