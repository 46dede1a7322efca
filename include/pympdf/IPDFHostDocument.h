#pragma once
// The host's own document as the engine sees it: properties read by GUID and
// the document's colour context. The engine otherwise passes the pointer on,
// unchanged, to the host's callbacks.

#include <any>
#include <array>
#include <cstdint>

#include "pympdf/ColorContext.h"
#include "pympdf/Export.h"

namespace pympdf {

// A GUID as its 16 bytes in memory order.
using HostGuid = std::array<uint8_t, 16>;

class PYMPDF_API IPDFHostDocument {
 public:
  virtual ~IPDFHostDocument() = default;
  // True and the value filled when the document has the property.
  virtual bool GetProperty(const HostGuid& guid, std::any& value) = 0;
  virtual ColorSystem::ColorContext& GetColorContext() = 0;
};

}  // namespace pympdf
