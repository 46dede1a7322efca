/*
 * Reads the model, globals, tree, parts and product occurrences, and answers whether a part or
 * occurrence contains a given entity. Reading stores part, prototype and son links as plain
 * indices, since a son may stand later in the list than its parent. They are resolved only during
 * a containment walk, through the tree held by the entity's structure, so that tree must be
 * completely read first. A walk goes from an occurrence to its part, its prototype and its sons,
 * and may load another file structure on the way.
 */
#include "prc/secondary/StructureEntities.h"

#include "prc/Errors.h"
#include "prc/secondary/BitCoding.h"
#include "prc/secondary/CompressedDouble.h"
#include "prc/secondary/Containment.h"
#include "prc/secondary/EntityFields.h"
#include "prc/secondary/IO_File.h"
#include "prc/secondary/IO_Structure.h"
#include "prc/secondary/ReadObject.h"

namespace prc::secondary {
namespace {

// The cast to Entity holds only if code is the type code of that class, so callers must pass a
// matching pair.
template <typename Entity>
void ReadTyped(IO_Reader& reader, std::vector<Entity*>& into, uint32_t code) {
  const uint32_t count = ReadCount(reader);
  for (uint32_t i = 0; i < count; ++i)
    into.push_back(static_cast<Entity*>(ReadObject(reader, {code})));
}

// Null while the tree is still being read, since LoadFileStructure stores it only after ReadObject
// returns. The cast relies on that load accepting no type but kTreeType.
const Tree* TreeOf(const IO_Structure* structure) {
  return structure ? static_cast<const Tree*>(structure->tree) : nullptr;
}

// An index plus one into a tree's occurrences; an index past them names
// nothing the file holds.
const Product* OccurrenceAt(const Tree* tree, uint32_t indexPlusOne) {
  // For three occurrences, 1 to 3 are valid and 3 gives element 2. Zero throws here, so callers
  // for whom zero means none must test it first.
  if (!tree || indexPlusOne == 0 || indexPlusOne > tree->productOccurrences.size())
    throw invalid_file_error();
  return tree->productOccurrences[indexPlusOne - 1];
}

}  // namespace

bool Model::Read(IO_Reader& reader) {
  if (!ReadContentPRCBase(*this, reader)) return false;
  unitFromCad = reader.bits.ReadBit();
  unit = ReadDouble(reader.bits);
  const uint32_t roots = ReadCount(reader);
  for (uint32_t i = 0; i < roots; ++i) {
    RootOccurrence root;
    root.fileStructureId = ReadUniqueId(reader.bits);
    root.indexPlusOne = ReadUnsignedInteger(reader.bits);
    root.active = reader.bits.ReadBit() ? 1 : 0;
    rootOccurrences.push_back(root);
  }
  // The container, not the model file, says how many structures there are.
  const size_t structures = reader.file->container->structures.size();
  // The data holds no count for these indices. A container with three structures makes this read
  // exactly three values.
  for (size_t i = 0; i < structures; ++i)
    indicesInModelFile.push_back(ReadUnsignedInteger(reader.bits));
  ReadUserData(reader);
  return true;
}

// Fonts, pictures and texture definitions are read and dropped, because the lists kept after them
// can be reached only by reading past them. The numbers in braces are the type codes each list
// accepts; another code ends the read with an exception.
bool Globals::Read(IO_Reader& reader) {
  if (!ReadContentPRCBase(*this, reader)) return false;
  const uint32_t referenced = ReadCount(reader);
  for (uint32_t i = 0; i < referenced; ++i)
    referencedFileStructures.push_back(ReadUniqueId(reader.bits));
  SkipDoubles(reader, 2);  // tessellation chord height ratio and angle
  ReadString(reader.bits);  // default font family
  const uint32_t fonts = ReadCount(reader);
  for (uint32_t font = 0; font < fonts; ++font) {
    ReadString(reader.bits);  // family
    ReadUnsignedInteger(reader.bits);  // character set
    const uint32_t keys = ReadCount(reader);
    for (uint32_t key = 0; key < keys; ++key) {
      ReadUnsignedInteger(reader.bits);  // size
      reader.bits.ReadCharacter();  // attributes
    }
  }
  const uint32_t colourCount = ReadCount(reader);
  for (uint32_t i = 0; i < colourCount; ++i) colours.push_back(ReadVector(reader));
  SkipEntityList(reader, {703});  // pictures
  SkipEntityList(reader, {712});  // texture definitions
  ReadEntityList(reader, materials, {702, 711});
  ReadEntityList(reader, linePatterns, {721});
  ReadEntityList(reader, styles, {701});
  ReadEntityList(reader, fillPatterns, {723, 724, 725, 726});
  ReadEntityList(reader, referenceCoordinateSystems, {240});
  ReadUserData(reader);
  return true;
}

bool FileStructure::Read(IO_Reader& reader) {
  if (!ReadContentPRCBase(*this, reader)) return false;
  // Dropped, but it has to be read to reach the root index behind it.
  ReadUnsignedInteger(reader.bits);  // next available index
  rootOccurrenceIndex = ReadUnsignedInteger(reader.bits);
  return true;
}

bool Tree::Read(IO_Reader& reader) {
  if (!ReadContentPRCBase(*this, reader)) return false;
  // Parts come before occurrences in the data, and the internal data follows both lists.
  ReadTyped(reader, partDefinitions, kPartType);
  ReadTyped(reader, productOccurrences, kProductType);
  internalData = static_cast<FileStructure*>(ReadObject(reader, {kFileStructureType}));
  ReadUserData(reader);
  return true;
}

// Shared by parts and occurrences, which hold the four lists in the same order. Here the entities
// themselves are read, where a markup holds only references to them.
void ReadMarkupData(MarkupData& data, IO_Reader& reader) {
  ReadEntityList(reader, data.linkedItems, {204});
  ReadEntityList(reader, data.leaders, {503});
  ReadEntityList(reader, data.markups, {502});
  ReadEntityList(reader, data.annotationEntities, {504, 505, 506});
}

bool Part::Read(IO_Reader& reader) {
  if (!ReadContentPRCBase(*this, reader)) return false;
  ReadGraphicsBlock(reader);
  SkipDoubles(reader, 6);  // bounding box
  ReadEntityList(reader, representationItems, {232, 233, 234, 235, 236, 237, 238, 239, 240});
  ReadMarkupData(markupData, reader);
  ReadEntityList(reader, views, {501});
  ReadUserData(reader);
  return true;
}

bool Part::References(const PRCObject* other) const { return StartReferences(*this, other); }

// Only the representation items count as contained; views and markup are not searched.
bool Part::ReferencesWithin(const PRCObject* other, ContainmentWalk& walk) const {
  return other == this || WalkAnyReferences(representationItems, other, walk);
}

bool Product::Read(IO_Reader& reader) {
  if (!ReadContentPRCBase(*this, reader)) return false;
  ReadGraphicsBlock(reader);
  partIndex = ReadUnsignedInteger(reader.bits);
  prototypeIndex = ReadUnsignedInteger(reader.bits);
  // The same-structure bit and the id exist only when there is a prototype. Reading them for index
  // 0 would take bits of the next field.
  if (prototypeIndex != 0) {
    prototypeFileStructure =
        reader.bits.ReadBit() ? CurrentStructureId(reader) : ReadUniqueId(reader.bits);
  }
  // The external data has the same form as the prototype, an index, a bit and perhaps an id, but
  // none of it is kept.
  if (ReadUnsignedInteger(reader.bits) != 0) {  // external data index
    if (!reader.bits.ReadBit()) ReadUniqueId(reader.bits);
  }
  const uint32_t sonCount = ReadCount(reader);
  for (uint32_t i = 0; i < sonCount; ++i) sons.push_back(ReadUnsignedInteger(reader.bits));
  productBehaviour = reader.bits.ReadCharacter();
  unitFromCad = reader.bits.ReadBit();
  unit = ReadDouble(reader.bits);
  productInformationFlags = reader.bits.ReadCharacter();
  // Only the low eight bits are kept, so a value of 300 would be held as 44.
  productLoadStatus = static_cast<uint8_t>(ReadInteger(reader.bits));
  if (reader.bits.ReadBit()) location = ReadObject(reader, {202, 207});
  ReadEntityList(reader, references, {203});
  ReadMarkupData(markupData, reader);
  ReadEntityList(reader, views, {501});
  if (reader.bits.ReadBit()) entityFilter = ReadObject(reader, {320});
  ReadEntityList(reader, displayFilters, {320});
  ReadEntityList(reader, sceneDisplayParameters, {741});
  ReadUserData(reader);
  return true;
}

const Product& Product::Son(uint32_t index) const {
  // Son 0 is passed on as 1 and gives the first occurrence. UINT32_MAX plus one would wrap to 0,
  // which stands for none.
  if (index == UINT32_MAX) throw invalid_file_error();
  return *OccurrenceAt(TreeOf(structure), index + 1);
}

bool Product::References(const PRCObject* other) const { return StartReferences(*this, other); }

// Tests the entity itself, then part, prototype and sons, and stops at the first match. Indices
// are resolved in this occurrence's own structure, so a prototype reached in another file
// structure finds its part and sons there. The one walk is handed on to each step. A bad index
// throws only if the search gets to it, so an early match can hide one further on.
bool Product::ReferencesWithin(const PRCObject* other, ContainmentWalk& walk) const {
  if (other == this) return true;
  if (partIndex != 0) {
    const Tree* tree = TreeOf(structure);
    if (!tree || partIndex > tree->partDefinitions.size()) throw invalid_file_error();
    if (WalkReferences(*tree->partDefinitions[partIndex - 1], other, walk)) return true;
  }
  if (prototypeIndex != 0) {
    // May read the prototype's file structure for the first time.
    const IO_Structure* holder = FindFileStructure(*file, prototypeFileStructure);
    // A prototype whose file structure is not in the file, or has no tree, is passed over, while
    // an index past the end of a tree that is there throws.
    if (holder && holder->tree) {
      const Product* prototype = OccurrenceAt(TreeOf(holder), prototypeIndex);
      if (prototype && WalkReferences(*prototype, other, walk)) return true;
    }
  }
  for (uint32_t son : sons)
    if (WalkReferences(Son(son), other, walk)) return true;
  return false;
}

}  // namespace prc::secondary
