#pragma once
// A host fountain fill and the stops it points at, kept together so that
// the fill record stays valid while a test draws with it.

#include <cstdint>
#include <vector>

#include "pympdf/HostFill.h"

namespace pympdf::testing {

struct HostFountain {
  HostFountain(uint16_t type, std::vector<RUV_FOUNTAINCOLOR> colors, int32_t steps = 256)
      : stops(std::move(colors)) {
    record.type = type;
    record.steps = steps;
    record.colors = stops.data();
    record.colorCount = static_cast<int32_t>(stops.size());
    fill.type = RUV_FILL::kFountain;
    fill.fountain = &record;
  }
  HostFountain(const HostFountain&) = delete;
  HostFountain& operator=(const HostFountain&) = delete;

  std::vector<RUV_FOUNTAINCOLOR> stops;
  RUV_FOUNTAINFILL record;
  RUV_FILL fill;
};

}  // namespace pympdf::testing
