#pragma once
// The entities that give a PRC file its assembly structure: the model file
// with its root occurrences, and in each file structure the globals, the
// tree with its part definitions and product occurrences, and the tree's
// internal data. Each reads every field in file order and keeps what the
// view extraction and the containment test consult; sub-entities belong to
// the structure and are held here by plain pointers. Index fields are kept
// as read; the containment test checks them against their lists.

#include <array>
#include <cstdint>
#include <vector>

#include "prc/secondary/ContentBase.h"

namespace prc::secondary {

inline constexpr uint32_t kModelType = 301;
inline constexpr uint32_t kFileStructureType = 302;
inline constexpr uint32_t kGlobalsType = 303;
inline constexpr uint32_t kTreeType = 304;
inline constexpr uint32_t kProductType = 310;
inline constexpr uint32_t kPartType = 311;

using StructureId = std::array<uint32_t, 4>;

struct RootOccurrence {
  StructureId fileStructureId{};
  uint32_t indexPlusOne = 0;  // into that structure's product occurrences
  uint32_t active = 0;
};

class Model final : public ContentBase {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kModelType; }

  bool unitFromCad = false;
  double unit = 1.0;
  std::vector<RootOccurrence> rootOccurrences;
  std::vector<uint32_t> indicesInModelFile;  // one per file structure
};

class Globals final : public ContentBase {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kGlobalsType; }

  std::vector<StructureId> referencedFileStructures;
  std::vector<std::array<double, 3>> colours;
  std::vector<PRCObject*> materials;
  std::vector<PRCObject*> linePatterns;
  std::vector<PRCObject*> styles;
  std::vector<PRCObject*> fillPatterns;
  std::vector<PRCObject*> referenceCoordinateSystems;
};

class Part;
class Product;

class FileStructure final : public ContentBase {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kFileStructureType; }

  uint32_t rootOccurrenceIndex = 0;
};

class Tree final : public ContentBase {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kTreeType; }

  std::vector<Product*> productOccurrences;
  std::vector<Part*> partDefinitions;
  FileStructure* internalData = nullptr;
};

// What part definitions and product occurrences carry of markup.
struct MarkupData {
  std::vector<PRCObject*> linkedItems;
  std::vector<PRCObject*> leaders;
  std::vector<PRCObject*> markups;
  std::vector<PRCObject*> annotationEntities;
};

void ReadMarkupData(MarkupData& data, IO_Reader& reader);

class Part final : public GraphicsBase {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kPartType; }
  bool References(const PRCObject* other) const override;
  bool ReferencesWithin(const PRCObject* other, ContainmentWalk& walk) const override;

  std::vector<PRCObject*> representationItems;
  std::vector<PRCObject*> views;
  MarkupData markupData;
};

class Product final : public GraphicsBase {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kProductType; }
  bool References(const PRCObject* other) const override;
  bool ReferencesWithin(const PRCObject* other, ContainmentWalk& walk) const override;
  // The son at a zero-based index into this tree's occurrences; throws
  // prc::invalid_file_error when the index names none.
  const Product& Son(uint32_t index) const;

  uint32_t partIndex = 0;  // plus one; 0 none
  StructureId prototypeFileStructure{};
  uint32_t prototypeIndex = 0;  // plus one; 0 none
  std::vector<uint32_t> sons;  // zero-based
  uint8_t productInformationFlags = 0;
  uint8_t productLoadStatus = 0;
  uint8_t productBehaviour = 0;
  bool unitFromCad = false;
  double unit = 1.0;
  PRCObject* location = nullptr;
  std::vector<PRCObject*> references;
  std::vector<PRCObject*> views;
  PRCObject* entityFilter = nullptr;
  std::vector<PRCObject*> displayFilters;
  std::vector<PRCObject*> sceneDisplayParameters;
  MarkupData markupData;
};

}  // namespace prc::secondary
