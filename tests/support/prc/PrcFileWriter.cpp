/*
 * Turns plain field structs into the bytes of a PRC file. Each structure's globals and tree are
 * written as bits, compressed apart from each other and added to a container; the model section,
 * built from the roots and the number of structures, is compressed last, and assembling the
 * container gives the file. A raw section set in a structure takes the place of the one its lists
 * would give.
 */
#include "support/prc/PrcFileWriter.h"

namespace pympdf::testing {

PrcBytes PrcGlobalsSection(const PrcStructureFields& f) {
  if (f.globals) return *f.globals;
  PrcWriter w;
  WriteGlobals(w.UnsignedInteger(0), f.coordinateSystems);  // no schema entries
  return w.Bytes();
}

PrcBytes PrcTreeSection(const PrcStructureFields& f) {
  if (f.tree) return *f.tree;
  PrcWriter w;
  WriteTree(w, f.partSystems, f.products);
  return w.Bytes();
}

PrcBytes PrcModelSection(const PrcFileFields& f) {
  PrcWriter w;
  w.UnsignedInteger(0);  // no schema entries
  WriteContentBase(w.UnsignedInteger(301), "model").Bit(false).Double(1);
  w.UnsignedInteger(static_cast<uint32_t>(f.roots.size()));
  // Each root takes its structure's four id words, then the index plus one, then the active bit.
  for (const PrcRootFields& root : f.roots) {
    for (uint32_t word : root.structure) w.UnsignedInteger(word);
    w.UnsignedInteger(root.indexPlusOne).Bit(root.active);
  }
  for (size_t i = 0; i < f.structures.size(); ++i) w.UnsignedInteger(static_cast<uint32_t>(i));
  return WriteUserData(w).Bytes();
}

PrcBytes WritePrcFile(const PrcFileFields& f) {
  PrcContainer container;
  container.authoringVersion = f.authoringVersion;
  for (const PrcStructureFields& structure : f.structures)
    container.structures.push_back(
        {structure.id,
         {ZlibCompress(PrcGlobalsSection(structure)), ZlibCompress(PrcTreeSection(structure))},
         {}});
  container.model = ZlibCompress(PrcModelSection(f));
  return container.Assemble().bytes;
}

PrcFileFields PrcViewsFixture() {
  PrcPlaneFields cut;
  cut.behaviour = 0x03;
  cut.origin = {1, 2, 3};
  cut.xAxis = {0, 0, 1};
  cut.yAxis = {0, 1, 0};

  PrcViewFields front;
  front.name = "Front";
  front.uniqueId = 7;
  front.scene = PrcScene(20);
  front.scene->camera =
      PrcCameraFields{21, false, {0, 0, 10}, {0, 0, 0}, {0, 1, 0}, {0.8, 0.6, 1.0, 0.1, 100, 1}};
  front.scene->clippingPlanes = {cut};
  front.linkedItems = {{204, std::nullopt, 30}};

  PrcViewFields top;
  top.name = "Top";
  top.uniqueId = 8;
  top.scene = PrcScene(22);
  top.scene->camera =
      PrcCameraFields{23, false, {0, 10, 0}, {0, 0, 0}, {0, 0, -1}, {0.8, 0.6, 1.0, 0.1, 100, 1}};

  PrcProductFields assembly = PrcOccurrence(1, 0, 0, {1});
  assembly.name = "Assembly";
  assembly.views = {front, top};
  PrcTransformFields moved;
  moved.behaviour = 0x01;
  moved.origin = {1, 2, 3};
  // Coordinate system 1 is the globals' first entry, the one of id 40; the item's own id 30 is
  // what Front's reference names.
  assembly.linkedItems = {{30, 1, PrcReferenceFields{310, std::nullopt, 2}}};
  PrcProductFields part = PrcOccurrence(2);
  part.name = "Part1";

  PrcStructureFields structure;
  structure.id = {1, 2, 3, 4};
  structure.coordinateSystems = {{40, moved, std::nullopt}};
  // The order matters: son index 1 of the assembly means the second product, and the root's index
  // plus one of 1 means the first.
  structure.products = {assembly, part};

  PrcFileFields file;
  file.structures = {structure};
  file.roots = {{structure.id, 1, true}};
  return file;
}

}  // namespace pympdf::testing
