/*
 * Creates and deletes device ports, each tying a type to a callback table and a colour context.
 */
#include "host/DevicePort.h"

namespace pympdf {

// Null comes back only for a null table; otherwise the caller must end the port with
// UDIDestroyPort.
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

}  // namespace pympdf
