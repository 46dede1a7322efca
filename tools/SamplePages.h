#pragma once
// The pages of the demo's sample document, drawn through the engine's
// device port as a host's graphics library draws them.

#include <cstdint>

namespace demo {

inline constexpr int kPageCount = 17;  // the last is the contents
inline constexpr double kPageWidth = 8.0;  // inches
inline constexpr double kPageHeight = 6.0;

// Draws page 1 to kPageCount; with a null port nothing is drawn. Answers
// the number of objects the page has, which is also how many times it
// yields for progress.
int DrawSamplePage(void* port, int page);

}  // namespace demo
