/*
 * Walks the contexts in order of preference and returns the first profile that CheckProfile
 * accepts, together with the header and size it found.
 */
#include "host/color/ColorProfileSearch.h"

namespace pympdf::ColorSystem {

std::optional<FoundProfile> FindUsableProfile(std::span<const ColorContext* const> sources,
                                              const ProfileRequirements& requirements) {
  for (const ColorContext* context : sources) {
    // Null entries are skipped, so the list may hold a context that does not exist.
    if (context == nullptr) continue;
    const ColorProfile& profile = context->GetColorProfile(requirements.model);
    if (profile.IsEmpty()) continue;
    if (std::optional<CheckedProfile> checked = CheckProfile(profile, requirements))
      return FoundProfile{profile, *checked};
  }
  return std::nullopt;
}

}  // namespace pympdf::ColorSystem
