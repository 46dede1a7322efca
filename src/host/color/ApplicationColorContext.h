#pragma once
// The application's default colour context: what stands for a colour model
// whose profile neither the export's settings nor the document supply. RGB
// is sRGB and gray a gamma 2.2 gray, both made by Little CMS and kept as
// version 2.1 profiles so that every PDF version can embed them; CMYK is
// the output profile that Ghostscript's common files install
// (default_cmyk.icc), read from where Debian puts it, so that the CMYK
// default is a real printing condition. Without that file the CMYK default
// is empty.

#include "pympdf/ColorContext.h"

namespace pympdf::ColorSystem {

// Made once per process, on first use; never changes afterwards.
const ColorContext& ApplicationDefaultColorContext();

// Where the CMYK default is read from.
inline constexpr char16_t kDefaultCmykProfilePath[] =
    u"/usr/share/color/icc/ghostscript/default_cmyk.icc";

}  // namespace pympdf::ColorSystem
