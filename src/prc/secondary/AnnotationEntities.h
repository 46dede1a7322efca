#pragma once
// The annotation entities of markup data (an item naming its markup, sets
// of annotations, references to markups) and the pictures and texture
// definitions of a file structure's globals. The export takes nothing from
// them; they are read field by field so that what follows stays in step,
// and the referenceable ones are registered by unique id.

#include <cstdint>
#include <vector>

#include "prc/secondary/ContentBase.h"

namespace prc::secondary {

inline constexpr uint32_t kAnnotationItemType = 504;
inline constexpr uint32_t kAnnotationSetType = 505;
inline constexpr uint32_t kAnnotationReferenceType = 506;
inline constexpr uint32_t kPictureType = 703;
inline constexpr uint32_t kTextureType = 712;

class ReferenceUID;

class AnnotationEntity : public GraphicsBase {};

class AnnotationItem final : public AnnotationEntity {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kAnnotationItemType; }

  ReferenceUID* markup = nullptr;
};

class AnnotationSet final : public AnnotationEntity {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kAnnotationSetType; }

  std::vector<PRCObject*> entities;  // a set may hold sets
};

class AnnotationReference final : public AnnotationEntity {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kAnnotationReferenceType; }

  std::vector<PRCObject*> references;
};

class Picture final : public ContentBase {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kPictureType; }
};

class Texture final : public ContentBase {
 public:
  bool Read(IO_Reader& reader) override;
  uint32_t Type() const override { return kTextureType; }
};

}  // namespace prc::secondary
