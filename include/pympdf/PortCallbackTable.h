#pragma once
// The table of callback functions the engine hands to the host's device
// port when an export begins. The host's graphics library draws each page by
// calling these entries; entry 29 holds the engine's document writer, which
// the port passes back as the first argument of every callback.

#include <array>

namespace pympdf {

struct WPDFPortCallbackTable {
  static constexpr size_t kEntryCount = 30;
  static constexpr size_t kDocumentEntry = 29;
  std::array<void*, kEntryCount> entries{};
};

}  // namespace pympdf
