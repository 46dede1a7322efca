#pragma once
// The references between entities and the markups built from them: a
// reference by unique id to an entity of some file structure, the entity
// references of filters and markup data with their linked items, markups,
// leaders and the markup tessellation. Each reads every field in file
// order; only references to entities are read: a reference announced as
// one to a topological item cannot be read and ends the reading with
// prc::entity_type_error.

#include <array>
#include <cstdint>
#include <vector>

#include "prc/secondary/ContentBase.h"

namespace prc::secondary {

inline constexpr uint32_t kTessMarkupType = 176;
inline constexpr uint32_t kEntityReferenceType = 203;
inline constexpr uint32_t kMarkupLinkedItemType = 204;
inline constexpr uint32_t kReferenceUidType = 205;
inline constexpr uint32_t kMarkupType = 502;
inline constexpr uint32_t kMarkupLeaderType = 503;

class ReferenceUID final : public PRCObject {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kReferenceUidType; }

  uint32_t referencedType = 0;
  bool sameFileStructure = true;
  std::array<uint32_t, 4> fileStructureId{};
  uint32_t uniqueId = 0;
};

class EntityReference : public GraphicsBase {
 public:
  uint32_t localCoordinateSystemIndex = 0;  // plus one; 0 none
  ReferenceUID* reference = nullptr;
};

// The part that entity references and linked items share.
void ReadEntityReferenceContent(EntityReference& entity, IO_Reader& reader);

class ReferenceToBase final : public EntityReference {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kEntityReferenceType; }
};

class ExtendedEntityReference : public EntityReference {};

class MarkupLinkedItem final : public ExtendedEntityReference {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kMarkupLinkedItemType; }

  ReferenceUID* markupReference = nullptr;
  std::array<uint8_t, 4> flags{};
};

class Markup final : public GraphicsBase {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kMarkupType; }

  uint32_t markupType = 0;
  uint32_t subType = 0;
  std::vector<PRCObject*> linkedItems;
  std::vector<PRCObject*> leaders;
  uint32_t tessellationIndex = 0;
};

class MarkupLeader final : public GraphicsBase {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kMarkupLeaderType; }

  ReferenceUID* markupReference = nullptr;
  ReferenceUID* nextLeaderReference = nullptr;
  uint32_t tessellationIndex = 0;
};

class TessBase : public PRCObject {};

class TessMarkup final : public TessBase {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kTessMarkupType; }
};

}  // namespace prc::secondary
