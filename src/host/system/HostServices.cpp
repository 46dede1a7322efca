#include "host/system/HostServices.h"

namespace pympdf {

namespace host {

ServiceCounter& FontManagerService() {
  static ServiceCounter counter;
  return counter;
}

ServiceCounter& InterprocessService() {
  static ServiceCounter counter;
  return counter;
}

ServiceCounter& DeviceLayerService() {
  static ServiceCounter counter;
  return counter;
}

}  // namespace host

int WugInitFontManager(bool, bool) { return host::FontManagerService().Start() ? 1 : 0; }
void WugShutdownFontManager() { host::FontManagerService().Stop(); }

int DwoInitialize(bool) { return host::InterprocessService().Start() ? 1 : 0; }
void DwoShutdown(bool) { host::InterprocessService().Stop(); }

int UDIInitialize(int) { return host::DeviceLayerService().Start() ? 1 : 0; }
void UDIShutdown() { host::DeviceLayerService().Stop(); }

}  // namespace pympdf
