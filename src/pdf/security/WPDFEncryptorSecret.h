#pragma once
// Passwords and keys of the security handler. The buffer is wiped before it
// is replaced and when it dies, so no released memory keeps a password or
// a key of an export.

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "pdf/security/crypto/SecureZero.h"

namespace pympdf {

template <typename T>
class WPDFEncryptorSecret {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  WPDFEncryptorSecret() = default;
  explicit WPDFEncryptorSecret(std::size_t size) : data_(size) {}
  WPDFEncryptorSecret(std::span<const T> data) : data_(data.begin(), data.end()) {}
  WPDFEncryptorSecret(const WPDFEncryptorSecret& other) : data_(other.data_) {}
  WPDFEncryptorSecret& operator=(const WPDFEncryptorSecret& other) {
    if (this != &other) Assign(other.data_);
    return *this;
  }
  // Moving hands the one buffer over; nothing is left behind to wipe.
  WPDFEncryptorSecret(WPDFEncryptorSecret&& other) noexcept = default;
  WPDFEncryptorSecret& operator=(WPDFEncryptorSecret&& other) noexcept {
    if (this != &other) {
      Wipe();
      data_ = std::move(other.data_);
    }
    return *this;
  }
  ~WPDFEncryptorSecret() { Wipe(); }

  void Assign(std::span<const T> data) {
    Wipe();
    data_.assign(data.begin(), data.end());
  }
  // Zero-filled, of the given size.
  void Resize(std::size_t size) {
    Wipe();
    data_.resize(size);
  }
  void Wipe() {
    SecureZero(data_.data(), data_.size() * sizeof(T));
    data_.clear();
  }

  bool empty() const { return data_.empty(); }
  std::size_t size() const { return data_.size(); }
  T* data() { return data_.data(); }
  const T* data() const { return data_.data(); }
  std::span<T> span() { return data_; }
  std::span<const T> span() const { return data_; }

 private:
  std::vector<T> data_;
};

using WPDFSecretBytes = WPDFEncryptorSecret<uint8_t>;

}  // namespace pympdf
