#pragma once
// The base of every entity the PRC reader builds. An entity is made only by
// ReadObject, for a type code it has read, and is owned by the structure
// whose section it was read from; pointers between entities never own. An
// entity reads its own fields in Read and is not changed afterwards.

#include <cstdint>

namespace prc::secondary {

class IO_File;
class IO_Reader;
class IO_Structure;
struct ContainmentWalk;

class PRCObject {
 public:
  PRCObject() = default;
  PRCObject(const PRCObject&) = delete;
  PRCObject& operator=(const PRCObject&) = delete;
  virtual ~PRCObject() = default;

  // Reads the entity's fields; false when they make no sense.
  virtual bool Read(IO_Reader&) { return true; }
  // Whether this entity is or contains other.
  virtual bool References(const PRCObject* /*other*/) const { return false; }
  // The same question as one step of a walk that may already have passed
  // through other entities; entities that contain others override it.
  virtual bool ReferencesWithin(const PRCObject* other, ContainmentWalk& /*walk*/) const {
    return References(other);
  }
  // The PRC type code of the class.
  virtual uint32_t Type() const = 0;

  IO_File* file = nullptr;
  IO_Structure* structure = nullptr;
  uint32_t type = 0;  // the code ReadObject read
};

}  // namespace prc::secondary
