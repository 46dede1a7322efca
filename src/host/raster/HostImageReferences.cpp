/*
 * Hands out an image's outside references, testing for a null image first and leaving the output
 * arguments untouched when the answer is false.
 */
#include "host/raster/HostImageReferences.h"

namespace pympdf {

bool UDIIMGGetEPSData(const UDIIMG* image, uint32_t& temporaryFile, std::u16string& path,
                      size_t capacity) {
  if (image == nullptr || image->epsTemporaryFile == 0) return false;
  temporaryFile = image->epsTemporaryFile;
  // The capacity counts UTF-16 units; a shorter path comes back whole.
  path = image->epsPath.substr(0, capacity);
  return true;
}

bool UDIIMGIsOPI(const UDIIMG* image) { return image != nullptr && image->opi; }

bool UDIIMGGetOPIPath(const UDIIMG* image, std::u16string& path, size_t capacity) {
  if (!UDIIMGIsOPI(image) || image->opiPath.empty()) return false;
  path = image->opiPath.substr(0, capacity);
  return true;
}

}  // namespace pympdf
