#pragma once
// Native colour output (ObjectColors 3) switched to one model for the
// length of a fill that must write all its colours in one model, and
// switched back however the fill ends, through the document's own switch;
// other output modes are left as they are.

#include <cstdint>
#include <optional>

#include "graphics/WPDFContentContext.h"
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

  ObjectColorsScope(WPDFContentContext& document, int32_t model) {
    if (document.Settings().GetObjectColors() == kNative) switched_.emplace(document, model);
  }

  bool WasNative() const { return switched_.has_value(); }

 private:
  std::optional<ScopedObjectColors> switched_;
};

}  // namespace pympdf
