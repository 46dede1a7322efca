#pragma once
// The graphics library's operations on what a host image refers to outside
// its pixels: the EPS data of a placed EPS graphic and the high-resolution
// file of an OPI proxy. Paths come back as the host keeps them, cut to the
// capacity the caller gives (259 characters in the engine's calls).

#include <cstddef>
#include <cstdint>
#include <string>

#include "pympdf/HostImage.h"

namespace pympdf {

inline constexpr size_t kHostPathCapacity = 259;

// The number of the host temporary file that holds the image's EPS data,
// and the EPS file's path; false when the image has none.
bool UDIIMGGetEPSData(const UDIIMG* image, uint32_t& temporaryFile, std::u16string& path,
                      size_t capacity = kHostPathCapacity);
bool UDIIMGIsOPI(const UDIIMG* image);
// False when the image is no OPI proxy or names no file.
bool UDIIMGGetOPIPath(const UDIIMG* image, std::u16string& path,
                      size_t capacity = kHostPathCapacity);

}  // namespace pympdf
