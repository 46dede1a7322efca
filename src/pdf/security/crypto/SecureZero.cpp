/*
 * Zeroes a buffer through explicit_bzero, skipping null pointers and zero sizes.
 */
#include "pdf/security/crypto/SecureZero.h"

#include <string.h>

namespace pympdf {

void SecureZero(void* data, std::size_t size) noexcept {
  if (data != nullptr && size != 0) explicit_bzero(data, size);
}

}  // namespace pympdf
