/*
 * Writes PRC entities field by field into a bit writer, so that tests can feed a reader exactly
 * the values they choose. Most functions write a type number, the content base and the entity's
 * own fields, and close with user data; larger entities call the functions of the smaller ones
 * they contain, from tree to product to view to scene to camera. The format has no field names or
 * lengths here, so the order of calls is the layout, and a field added or dropped shifts
 * everything after it. The Write functions return the writer they were given, which lets calls be
 * chained.
 */
#include "support/prc/PrcEntityWriter.h"

namespace pympdf::testing {

// The three identifiers are written only when uniqueId is given. Nothing in the stream marks their
// presence, so whether to pass one depends on the entity type: the tree, its internal data and the
// globals go without.
PrcWriter& WriteContentBase(PrcWriter& w, const std::string& name,
                            std::optional<uint32_t> uniqueId) {
  w.UnsignedInteger(0).Bit(false).String(name);
  if (uniqueId) w.UnsignedInteger(11).UnsignedInteger(12).UnsignedInteger(*uniqueId);
  return w;
}

// One set bit stands for the whole graphics entry; no further fields follow it.
PrcWriter& WriteSameGraphics(PrcWriter& w) { return w.Bit(true); }

// Writes the count and then that many set bits, so 3 gives the number 3 and three ones. With 0 the
// count stands alone.
PrcWriter& WriteUserData(PrcWriter& w, unsigned bits) {
  w.UnsignedInteger(bits);
  for (unsigned i = 0; i < bits; ++i) w.Bit(true);
  return w;
}

PrcWriter& WriteVector(PrcWriter& w, const PrcVector& v) {
  return w.Double(v[0]).Double(v[1]).Double(v[2]);
}

// The bit is set when the target lies in the same structure. Only a clear bit is followed by the
// words of the other structure's id.
PrcWriter& WriteReferenceUid(PrcWriter& w, const PrcReferenceFields& f) {
  w.UnsignedInteger(205).UnsignedInteger(f.referencedType).Bit(!f.otherStructure);
  if (f.otherStructure)
    for (uint32_t word : *f.otherStructure) w.UnsignedInteger(word);
  return w.UnsignedInteger(f.uniqueId);
}

// The behaviour byte decides which fields follow, so a flag and its values cannot disagree. 0x20
// takes precedence over 0x02 and writes three axes instead of two, and 0x10 takes precedence over
// 0x08 and writes three scales instead of one. For 0x0B that makes an origin, two axes and one
// scale, 3 + 6 + 1 = 10 doubles.
PrcWriter& WriteCartesianTransform(PrcWriter& w, const PrcTransformFields& f) {
  w.UnsignedInteger(202).Character(f.behaviour);
  if (f.behaviour & 0x01) WriteVector(w, f.origin);
  if (f.behaviour & 0x20) {
    WriteVector(w, f.xAxis);
    WriteVector(w, f.yAxis);
    WriteVector(w, f.zAxis);
  } else if (f.behaviour & 0x02) {
    WriteVector(w, f.xAxis);
    WriteVector(w, f.yAxis);
  }
  if (f.behaviour & 0x10) WriteVector(w, f.scale);
  else if (f.behaviour & 0x08) w.Double(f.scale[0]);
  if (f.behaviour & 0x40)
    for (double term : f.homogeneous) w.Double(term);
  return w;
}

PrcWriter& WriteGeneralTransform(PrcWriter& w, const std::array<double, 16>& coefficients) {
  w.UnsignedInteger(207);
  for (double value : coefficients) w.Double(value);
  return w;
}

PrcWriter& WriteCoordinateSystem(PrcWriter& w, const PrcCoordinateSystemFields& f) {
  WriteSameGraphics(WriteContentBase(w.UnsignedInteger(240), "system", f.uniqueId));
  w.UnsignedInteger(0).UnsignedInteger(0);  // its own system, tessellation
  // A general transform, when set, replaces the Cartesian one; the type number each writes first
  // tells them apart.
  if (f.general) WriteGeneralTransform(w, *f.general);
  else WriteCartesianTransform(w, f.cartesian);
  return WriteUserData(w);
}

PrcWriter& WriteLinkedItem(PrcWriter& w, const PrcLinkedItemFields& f) {
  WriteSameGraphics(WriteContentBase(w.UnsignedInteger(204), "item", f.uniqueId));
  w.UnsignedInteger(f.coordinateSystemIndex).Bit(f.target.has_value());
  if (f.target) WriteReferenceUid(w, *f.target);
  w.Bit(false);  // no markup reference
  w.Bit(true).Bit(false).Bit(false).Bit(true);  // flags
  return WriteUserData(w);
}

// Only 0x01, 0x02 and 0x08 bring fields here. Behaviour 0x03 writes 3 + 6 = 9 doubles, and the
// parameters follow whatever the flags are.
PrcWriter& WritePlane(PrcWriter& w, const PrcPlaneFields& f) {
  w.UnsignedInteger(86).Bit(false);  // no geometry base
  w.UnsignedInteger(0).Character(f.behaviour);
  if (f.behaviour & 0x01) WriteVector(w, f.origin);
  if (f.behaviour & 0x02) {
    WriteVector(w, f.xAxis);
    WriteVector(w, f.yAxis);
  }
  if (f.behaviour & 0x08) w.Double(f.scale);
  for (double p : f.parameters) w.Double(p);
  return w;
}

PrcWriter& WriteCamera(PrcWriter& w, const PrcCameraFields& f) {
  WriteContentBase(w.UnsignedInteger(742), "camera", f.uniqueId).Bit(f.orthographic);
  // Only the first coordinate is replaced, so the number of fields stays the same and the rest of
  // the camera remains readable.
  if (f.positionNotANumber) w.NotANumber().Double(f.position[1]).Double(f.position[2]);
  else WriteVector(w, f.position);
  WriteVector(w, f.lookAt);
  WriteVector(w, f.up);
  for (double value : f.lens) w.Double(value);
  return w;
}

// The camera and the clipping planes are written in place, not as references: a bit announces the
// camera, a count the planes.
PrcWriter& WriteScene(PrcWriter& w, const PrcSceneFields& f) {
  WriteContentBase(w.UnsignedInteger(741), "scene", f.uniqueId).Bit(true);
  w.UnsignedInteger(0);  // lights
  w.Bit(f.camera.has_value());
  if (f.camera) WriteCamera(w, *f.camera);
  w.Bit(false);  // rotation centre
  w.UnsignedInteger(static_cast<uint32_t>(f.clippingPlanes.size()));
  for (const PrcPlaneFields& plane : f.clippingPlanes) WritePlane(w, plane);
  w.UnsignedInteger(3).UnsignedInteger(4);  // background and default styles
  w.UnsignedInteger(static_cast<uint32_t>(f.stylePairs.size()));
  for (const auto& [style, type] : f.stylePairs) w.UnsignedInteger(style).UnsignedInteger(type);
  // The newer layout is one bit longer, at the very end of the scene.
  if (f.newerLayout) w.Bit(true);
  return w;
}

PrcWriter& WriteView(PrcWriter& w, const PrcViewFields& f) {
  WriteSameGraphics(WriteContentBase(w.UnsignedInteger(501), f.name, f.uniqueId));
  w.UnsignedInteger(0);  // annotations
  WritePlane(w, f.plane);
  w.Bit(f.scene.has_value());
  if (f.scene) WriteScene(w, *f.scene);
  // Linked items exist in the newer layout only; without the flag the list in f is not written.
  // The scene has a flag of its own, which this one does not set, so a caller wanting one layout
  // throughout sets both.
  if (f.newerLayout) {
    w.Bit(true).Bit(false).Bit(true);
    w.UnsignedInteger(static_cast<uint32_t>(f.linkedItems.size()));
    for (const PrcReferenceFields& item : f.linkedItems) WriteReferenceUid(w, item);
    w.UnsignedInteger(0);  // display filters
  }
  return WriteUserData(w, 3);
}

// An index of 0 stands for no prototype or no external data, and then the structure bit is left
// out too, even if a structure id is set. Otherwise the bit is set for the same structure and
// clear when the id's words follow. Indices are written as given, without a check that their
// targets exist.
PrcWriter& WriteProduct(PrcWriter& w, const PrcProductFields& f) {
  WriteSameGraphics(WriteContentBase(w.UnsignedInteger(310), f.name, f.uniqueId));
  w.UnsignedInteger(f.partIndex).UnsignedInteger(f.prototypeIndex);
  if (f.prototypeIndex != 0) {
    w.Bit(!f.prototypeStructure);
    if (f.prototypeStructure)
      for (uint32_t word : *f.prototypeStructure) w.UnsignedInteger(word);
  }
  w.UnsignedInteger(f.externalDataIndex);
  if (f.externalDataIndex != 0) {
    w.Bit(!f.externalStructure);
    if (f.externalStructure)
      for (uint32_t word : *f.externalStructure) w.UnsignedInteger(word);
  }
  w.UnsignedInteger(static_cast<uint32_t>(f.sons.size()));
  for (uint32_t son : f.sons) w.UnsignedInteger(son);
  w.Character(1).Bit(true).Double(25.4).Character(2).Integer(-1);
  w.Bit(false);  // no location
  w.UnsignedInteger(0);  // references
  w.UnsignedInteger(static_cast<uint32_t>(f.linkedItems.size()));
  for (const PrcLinkedItemFields& item : f.linkedItems) WriteLinkedItem(w, item);
  for (int list = 0; list < 3; ++list) w.UnsignedInteger(0);  // rest of the markup data
  w.UnsignedInteger(static_cast<uint32_t>(f.views.size()));
  for (const PrcViewFields& view : f.views) WriteView(w, view);
  w.Bit(false).UnsignedInteger(0).UnsignedInteger(0);  // filters, scenes
  return WriteUserData(w);
}

PrcWriter& WritePart(PrcWriter& w, uint32_t uniqueId, const std::vector<uint32_t>& systems) {
  WriteSameGraphics(WriteContentBase(w.UnsignedInteger(311), "part", uniqueId));
  for (int i = 0; i < 6; ++i) w.Double(i);
  w.UnsignedInteger(static_cast<uint32_t>(systems.size()));
  // Each number becomes the unique id of a coordinate system with a default Cartesian transform.
  for (uint32_t system : systems) WriteCoordinateSystem(w, {system, {}, std::nullopt});
  for (int list = 0; list < 4; ++list) w.UnsignedInteger(0);  // markup data
  w.UnsignedInteger(0);  // views
  return WriteUserData(w);
}

// The tree holds at most one part, with unique id 900, and only when partSystems names at least
// one system. The products follow in the order given.
PrcWriter& WriteTree(PrcWriter& w, const std::vector<uint32_t>& partSystems,
                     const std::vector<PrcProductFields>& products) {
  WriteContentBase(w.UnsignedInteger(304), "tree");
  w.UnsignedInteger(partSystems.empty() ? 0 : 1);
  if (!partSystems.empty()) WritePart(w, 900, partSystems);
  w.UnsignedInteger(static_cast<uint32_t>(products.size()));
  for (const PrcProductFields& product : products) WriteProduct(w, product);
  WriteContentBase(w.UnsignedInteger(302), "internal").UnsignedInteger(5).UnsignedInteger(1);
  return WriteUserData(w);
}

PrcWriter& WriteEmptyGlobals(PrcWriter& w) { return WriteGlobals(w, {}); }

// The coordinate systems are the last list before the user data, so with no systems the entity
// still ends in a count of 0.
PrcWriter& WriteGlobals(PrcWriter& w, const std::vector<PrcCoordinateSystemFields>& systems) {
  WriteContentBase(w.UnsignedInteger(303), "globals").UnsignedInteger(0);
  w.Double(0.5).Double(30).String("Sans").UnsignedInteger(0).UnsignedInteger(0);
  for (int list = 0; list < 6; ++list) w.UnsignedInteger(0);
  w.UnsignedInteger(static_cast<uint32_t>(systems.size()));
  for (const PrcCoordinateSystemFields& system : systems) WriteCoordinateSystem(w, system);
  return WriteUserData(w);
}

// Fills the fields that link a product to others and leaves the rest at their defaults. A
// prototypeStructure has an effect only with a prototype other than 0, since WriteProduct skips it
// otherwise.
PrcProductFields PrcOccurrence(uint32_t uniqueId, uint32_t part, uint32_t prototype,
                               std::vector<uint32_t> sons,
                               std::optional<PrcId> prototypeStructure) {
  PrcProductFields f;
  f.uniqueId = uniqueId;
  f.partIndex = part;
  f.prototypeIndex = prototype;
  f.sons = std::move(sons);
  f.prototypeStructure = prototypeStructure;
  return f;
}

PrcSceneFields PrcScene(uint32_t uniqueId) {
  PrcSceneFields f;
  f.uniqueId = uniqueId;
  return f;
}

}  // namespace pympdf::testing
