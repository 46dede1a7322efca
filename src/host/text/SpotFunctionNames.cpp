/*
 * Names are found by position, so the order of the table is the numbering: 1000 gives "S/Round"
 * and 1009 gives "S/MyDot".
 */
#include "host/text/SpotFunctionNames.h"

#include <array>

namespace pympdf {

namespace {

constexpr uint16_t kFirstId = 1000;
constexpr std::array<std::u16string_view, 10> kNames{
    u"S/Round", u"S/Euclidean", u"S/Ellipse", u"S/Diamond",   u"S/Square",
    u"S/Cross", u"S/LineX",     u"S/LineY",   u"S/CosineDot", u"S/MyDot",
};

}  // namespace

std::u16string_view SpotFunctionNameFromId(uint16_t stringId) {
  // The view returned points into static text and stays valid.
  if (stringId < kFirstId || static_cast<size_t>(stringId - kFirstId) >= kNames.size()) return {};
  return kNames[stringId - kFirstId];
}

}  // namespace pympdf
