/*
 * Makes and frees device ports and reads or changes their fill mode. Apart from creation, the
 * functions accept a null port and answer with null, 0 or no action.
 */
#include "host/port/DevicePort.h"

namespace pympdf {

// The caller owns the port and ends it with UDIDestroyPort. The table is kept by pointer, not
// copied, so it must outlive the port; the colour context is copied.
DevicePort* UDICreatePort(int type, const WPDFPortCallbackTable* table,
                          const udi::PortColorContext& colorContext) {
  if (table == nullptr) return nullptr;
  auto* port = new DevicePort;
  port->type = type;
  port->table = table;
  port->colorContext = colorContext;
  return port;
}

void UDIDestroyPort(DevicePort* port) { delete port; }

const WPDFPortCallbackTable* UDIGetPortCallbacks(const DevicePort* port) {
  return port != nullptr ? port->table : nullptr;
}

// A port starts with the nonzero rule; 0 is the answer for a null port.
int32_t UDIGetFillMode(const DevicePort* port) { return port != nullptr ? port->fillMode : 0; }

void UDISetFillMode(DevicePort* port, int32_t mode) {
  // Only the two rules exist; anything else keeps the rule in force.
  if (port != nullptr && (mode == kFillModeEvenOdd || mode == kFillModeNonzero))
    port->fillMode = mode;
}

}  // namespace pympdf
