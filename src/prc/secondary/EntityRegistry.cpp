#include "prc/secondary/EntityRegistry.h"

#include "prc/secondary/Attribute.h"

namespace prc::secondary {

std::unique_ptr<PRCObject> CreateEntity(uint32_t code) {
  switch (code) {
    case kAttributeType:
      return std::make_unique<Attribute>();
    default:
      return nullptr;
  }
}

bool IsReferenceableType(uint32_t code) {
  return code == 203 || code == 204 || (code >= 232 && code <= 240) || code == 310 || code == 311 ||
         code == 320 || (code >= 501 && code <= 506) || code == 701 || code == 702 || code == 711 ||
         code == 712 || code == 721 || (code >= 723 && code <= 726) ||
         (code >= 731 && code <= 734) || code == 741 || code == 742;
}

}  // namespace prc::secondary
