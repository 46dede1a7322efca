/*
 * Starts and stops host services through one counter each. The font manager does real work at the
 * first start and the last shut-down, while the other two only count. Every successful start needs
 * its own shut-down.
 */
#include "host/system/HostServices.h"

#include <mutex>

#include "host/fonts/FontServices.h"

namespace pympdf {

namespace host {

ServiceCounter& FontManagerService() {
  // The counter is created at first use, and C++ makes that creation thread-safe.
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

// The first start brings up FreeType and fontconfig; the last shut-down
// frees them.
int WugInitFontManager(bool, bool) {
  // The counter locks each call separately; this lock holds the count and the font services
  // together, so no other thread sees one changed without the other.
  std::lock_guard lock(host::FontServices::Lock());
  if (!host::FontManagerService().Start()) return 0;
  if (host::FontManagerService().Count() == 1 && !host::FontServices::Start()) {
    // The count is taken back so that the next call is again the first and retries the start.
    host::FontManagerService().Stop();
    return 0;
  }
  return 1;
}

void WugShutdownFontManager() {
  std::lock_guard lock(host::FontServices::Lock());
  // Without this return, an unmatched shut-down would find the count at 0 below and stop font
  // services that were not started.
  if (host::FontManagerService().Count() == 0) return;
  host::FontManagerService().Stop();
  if (host::FontManagerService().Count() == 0) host::FontServices::Stop();
}

int DwoInitialize(bool) { return host::InterprocessService().Start() ? 1 : 0; }
void DwoShutdown(bool) { host::InterprocessService().Stop(); }

int UDIInitialize(int) { return host::DeviceLayerService().Start() ? 1 : 0; }
void UDIShutdown() { host::DeviceLayerService().Stop(); }

}  // namespace pympdf
