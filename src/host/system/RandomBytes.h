#pragma once
// Cryptographically secure random bytes for keys, salts and initialisation
// vectors. Tests may replace the source to make identifiers repeatable.

#include <cstdint>
#include <functional>
#include <span>

namespace pympdf::ZuvUtils {

class RandomBytes {
 public:
  // False when the system could not give enough entropy; the buffer is
  // then not to be used.
  static bool Fill(std::span<uint8_t> buffer);

  using Source = std::function<bool(std::span<uint8_t>)>;
  static void SetSourceForTesting(Source source);
};

}  // namespace pympdf::ZuvUtils
