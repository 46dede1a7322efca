#pragma once
// The display attributes a host object is drawn with: its fill, outline and
// lens, and two values the engine carries along.

#include <cstdint>

#include "pympdf/HostFill.h"
#include "pympdf/HostLens.h"
#include "pympdf/HostOutline.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

struct DISPATTRIB {
  const RUV_FILL* fill = nullptr;
  const RUV_OUTLINE* outline = nullptr;
  const MATRIX* objectMatrix = nullptr;  // the object's matrix, for pattern fills
  uint64_t hostValue = 0;
  const RUV_LENS* lens = nullptr;

  bool SimpleFill() const { return fill != nullptr; }
  const RUV_FILL* GetSimpleFill() const { return fill; }
  bool SimpleOutline() const { return outline != nullptr; }
  const RUV_OUTLINE* GetSimpleOutline() const { return outline; }
  const RUV_LENS* SimpleLens() const { return lens; }
  void SetSimpleFill(const RUV_FILL* value) { fill = value; }
  void SetSimpleOutline(const RUV_OUTLINE* value) { outline = value; }
  void SetSimpleLens(const RUV_LENS* value) { lens = value; }
};

}  // namespace pympdf
