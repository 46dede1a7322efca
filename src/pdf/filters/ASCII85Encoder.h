#pragma once
// ASCII85 as /ASCII85Decode reads it: groups of four bytes become five
// characters from "!" on, an all-zero group becomes "z", lines end with
// CR LF once they reach 75 characters, and the data ends with "~>".

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "pdf/filters/Encoder.h"

namespace pympdf {

class ASCII85Encoder : public Encoder {
 public:
  using Encoder::Encoder;

 protected:
  // Bytes short of a whole group wait for the next call.
  bool Encode(std::span<const uint8_t> data) override;
  // The waiting bytes as a short group, then "~>" and CR LF.
  bool End() override;

 private:
  static constexpr uint32_t kLineLength = 75;

  // The five characters of a group.
  static void EncodeGroup(uint32_t value, char* out);
  std::array<uint8_t, 3> carry_{};
  uint32_t carryCount_ = 0;
  uint32_t lineLength_ = 0;
};

}  // namespace pympdf
