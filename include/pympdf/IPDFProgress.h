#pragma once
// The host's progress and cancel interface. The engine calls only
// SetProgress and IsCancelled; the other slots belong to the host and are
// never called, so a host may leave them as they are.

#include <cstdint>

#include "pympdf/Export.h"

namespace pympdf {

class PYMPDF_API IPDFProgress {
 public:
  virtual ~IPDFProgress() = default;
  virtual void HostSlot1() {}
  virtual void HostSlot2() {}
  virtual void HostSlot3() {}
  // percent: 0 to 100; the second argument is always 0.
  virtual void SetProgress(int32_t percent, int32_t reserved) = 0;
  virtual void HostSlot5() {}
  virtual void HostSlot6() {}
  virtual bool IsCancelled() = 0;
};

}  // namespace pympdf
