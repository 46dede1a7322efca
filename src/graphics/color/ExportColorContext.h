#pragma once
// The colour context every colour conversion of an export goes through:
// the settings' context, which is the proof settings' while proofing and
// the document's otherwise. And the colour space that the export's
// transparency groups blend in, which follows from it and the output mode.

#include <string_view>

#include "pympdf/ColorContext.h"

namespace pympdf {

class WPDFFileContext;

const ColorSystem::ColorContext& GetColorContext(const WPDFFileContext& document);

// The /CS of a transparency group: by ObjectColors, RGB and gray blend in
// their own device space, native colours in the context's blending model
// (RGB, or CMYK for any other), CMYK and any other value in DeviceCMYK.
std::string_view BlendingColorSpace(const WPDFFileContext& document);

}  // namespace pympdf
