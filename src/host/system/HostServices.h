#pragma once
// Start-up and shut-down of the host services the engine brings up: the font
// manager, the interprocess services and the graphics-device layer. Each is
// reference-counted; the interprocess services have nothing to do here and
// always succeed.

#include "host/system/ServiceCounter.h"

namespace pympdf {

// The font manager; the two flags are the host's and not read here.
int WugInitFontManager(bool reserved1, bool reserved2);
void WugShutdownFontManager();

int DwoInitialize(bool reserved);
void DwoShutdown(bool reserved);

int UDIInitialize(int version);
void UDIShutdown();

namespace host {
ServiceCounter& FontManagerService();
ServiceCounter& InterprocessService();
ServiceCounter& DeviceLayerService();
}  // namespace host

}  // namespace pympdf
