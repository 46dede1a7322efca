#pragma once
// The host's spot-function names by string identifier, as a screen record
// names its spot function: "S/" and a PDF spot-function name, or the name
// of a procedure of the user's custom file. An unknown identifier has no
// name.

#include <cstdint>
#include <string_view>

namespace pympdf {

// At most 150 characters; empty for an unknown identifier.
std::u16string_view SpotFunctionNameFromId(uint16_t stringId);

}  // namespace pympdf
