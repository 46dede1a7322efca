#pragma once
// The names of the spot inks a host uses, in place of the host's own spot
// definitions and palettes: a host registers each ink's name once and puts
// the number it gets into its spot colours (CLR_COLORSPEC::spotId). One
// list for the process; safe to use from several threads.

#include <cstdint>
#include <string>
#include <string_view>

#include "pympdf/Export.h"

namespace pympdf {

class PYMPDF_API SpotColorNames {
 public:
  // The ink's number, from 1; the same name gives the same number. 0 for
  // an empty name.
  static uint32_t Register(std::u16string_view name);
  // Empty for 0 and numbers never given.
  static std::u16string Name(uint32_t spotId);
};

}  // namespace pympdf
