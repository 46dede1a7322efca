#pragma once
// The host's device port: the object a host draws a page into. It keeps the
// callback table the engine opened it with and the colour context of the
// export, and answers the fill mode the host set on it.

#include <memory>

#include "pympdf/ColorContext.h"
#include "pympdf/DevicePort.h"
#include "pympdf/PortCallbackTable.h"

namespace pympdf {

namespace udi {
struct PortColorContext {
  ColorSystem::ColorContext context;
};
}  // namespace udi

struct DevicePort {
  int type = 0;
  const WPDFPortCallbackTable* table = nullptr;
  udi::PortColorContext colorContext;
  int32_t fillMode = kFillModeNonzero;
};

// Null when the table is missing or the device layer cannot make a port.
DevicePort* UDICreatePort(int type, const WPDFPortCallbackTable* table,
                          const udi::PortColorContext& colorContext);
void UDIDestroyPort(DevicePort* port);

}  // namespace pympdf
