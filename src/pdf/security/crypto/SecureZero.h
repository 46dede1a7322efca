#pragma once
// Clearing of key material. A plain memset before a buffer dies is a dead
// store the optimiser may drop; this one is kept.

#include <cstddef>
#include <span>
#include <type_traits>

namespace pympdf {

void SecureZero(void* data, std::size_t size) noexcept;

template <typename T, std::size_t N>
void SecureZero(std::span<T, N> data) noexcept {
  static_assert(std::is_trivially_copyable_v<T> && !std::is_const_v<T>);
  SecureZero(data.data(), data.size_bytes());
}

}  // namespace pympdf
