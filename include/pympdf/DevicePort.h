#pragma once
// The device port the engine opens for an export: the `port` handle a
// host's draw-page callback receives. Its layout is the library's own; a
// host reaches the callback table through it and sets the fill rule of the
// fills it draws.

#include <cstdint>

#include "pympdf/Export.h"
#include "pympdf/PortCallbackTable.h"

namespace pympdf {

struct DevicePort;

// The fill rule of a port.
inline constexpr int32_t kFillModeEvenOdd = 1;
inline constexpr int32_t kFillModeNonzero = 2;

// The table the engine opened the port with; null for a null port.
PYMPDF_API const WPDFPortCallbackTable* UDIGetPortCallbacks(const DevicePort* port);
// kFillModeNonzero until the host sets another; 0 for a null port.
PYMPDF_API int32_t UDIGetFillMode(const DevicePort* port);
PYMPDF_API void UDISetFillMode(DevicePort* port, int32_t mode);

}  // namespace pympdf
