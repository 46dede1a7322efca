#pragma once
// The folder of the user's custom files (the spot-function procedures of
// "userproc.pdf"): "custom" in the user's configuration folder.

#include <string>

namespace pympdf {

std::u16string GetCustomDir();

}  // namespace pympdf
