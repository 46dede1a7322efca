#pragma once
// The bases that nearly every entity reads first: the content base
// (attributes, a name, and for referenceable types the identifiers, of
// which the unique id registers the entity in its structure) and the base
// of geometry entities; with the graphics block and the user data that
// recur at fixed places of many entities.

#include <cstdint>
#include <string>
#include <vector>

#include "prc/secondary/IO_Reader.h"
#include "prc/secondary/PRCObject.h"

namespace prc::secondary {

class ContentBase : public PRCObject {
 public:
  bool References(const PRCObject* other) const override { return other == this; }

  std::vector<PRCObject*> attributes;
  // Empty when the file gives none or reuses its current name.
  std::string name;
  // 0 unless the type is referenceable.
  uint32_t uniqueId = 0;
};

class GraphicsBase : public ContentBase {};

class GeometryBase : public PRCObject {
 public:
  std::vector<PRCObject*> attributes;
  std::string name;
  uint32_t uniqueId = 0;  // the geometry's identifier; never registered
};

bool ReadContentPRCBase(ContentBase& entity, IO_Reader& reader);
bool ReadBaseGeometry(GeometryBase& entity, IO_Reader& reader);
// A layer, a line style and behaviour bits unless the same graphics as
// before apply; all dropped.
void ReadGraphicsBlock(IO_Reader& reader);
// A count of bits, all dropped.
void ReadUserData(IO_Reader& reader);

}  // namespace prc::secondary
