#pragma once
// The properties a host attaches to a drawing object, a group, a symbol
// placement or a text run: where the object lies, its hyperlink (a target
// to go to and an anchor others can point at) and its bookmark. A null
// pointer leaves that part out.

#include <cstdint>

#include "pympdf/HostTypes.h"

namespace pympdf {

struct HostHyperlink {
  // A URI, or a destination in the document: "_PAGE7" or "_PAGE7#Intro".
  const char16_t* target = nullptr;
  void* unused[4] = {};  // the host's own, not read
  const char16_t* anchor = nullptr;  // the name other links point at
};

struct HostBookmark {
  const char16_t* name = nullptr;
  uint32_t level = 1;  // 1: directly under the page's own bookmark
};

struct OBJECT_PROP {
  const tagRECT* rect = nullptr;  // host units
  const HostHyperlink* hyperlink = nullptr;
  const HostBookmark* bookmark = nullptr;
};

}  // namespace pympdf
