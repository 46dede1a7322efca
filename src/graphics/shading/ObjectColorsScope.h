#pragma once
// Native colour output (ObjectColors 3) switched to one model for the
// length of a fill that must write all its colours in one model, and
// switched back however the fill ends. The settings object is the
// engine's, shared by the whole export, which runs on one thread; other
// output modes are left as they are.

#include <cstdint>

#include "pympdf/IPDFSettings.h"

namespace pympdf {

// The output modes of ObjectColors: one process model each, or native.
namespace OutputModel {
inline constexpr int32_t kRGB = 0;
inline constexpr int32_t kCMYK = 1;
inline constexpr int32_t kGray = 2;
inline constexpr int32_t kNative = 3;
}  // namespace OutputModel

class ObjectColorsScope {
 public:
  static constexpr int32_t kNative = OutputModel::kNative;

  ObjectColorsScope(const IPDFSettings& settings, int32_t model)
      : settings_(const_cast<IPDFSettings&>(settings)),
        native_(settings.GetObjectColors() == kNative) {
    if (native_) settings_.SetObjectColors(model);
  }
  ~ObjectColorsScope() {
    if (native_) settings_.SetObjectColors(kNative);
  }
  ObjectColorsScope(const ObjectColorsScope&) = delete;
  ObjectColorsScope& operator=(const ObjectColorsScope&) = delete;

  bool WasNative() const { return native_; }

 private:
  IPDFSettings& settings_;
  bool native_;
};

}  // namespace pympdf
