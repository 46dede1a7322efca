#pragma once
// The profile that stands for a colour model: the first of the given
// colour contexts, in order, whose profile of the model passes the checks
// of the requirements. A context whose profile is missing, unreadable, no
// ICC profile, of another colour space or class, or of a version the use
// cannot take, gives way to the next.

#include <optional>
#include <span>

#include "host/color/ColorProfileReader.h"
#include "pympdf/ColorContext.h"

namespace pympdf::ColorSystem {

struct FoundProfile {
  ColorProfile profile;
  CheckedProfile checked;
};

std::optional<FoundProfile> FindUsableProfile(std::span<const ColorContext* const> sources,
                                              const ProfileRequirements& requirements);

}  // namespace pympdf::ColorSystem
