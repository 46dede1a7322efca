#pragma once
// Placeholder until the text-layout state is built.

namespace pympdf {

class WPDFTextLayout {};

}  // namespace pympdf
