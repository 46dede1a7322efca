#pragma once
// A DeviceN colour as the host builds it: a plate set (the inks, each a
// process plate of a fixed colour or a spot ink with its own colour, and
// the process model the set was made in) and one value on every plate, in
// percent or in 0 to 255. Two plate sets are equal when their process type
// and their plates, in order, are.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pympdf/ColorSpec.h"
#include "pympdf/Export.h"

namespace pympdf {

class PYMPDF_API WClrColorSpaceDeviceN {
 public:
  // Plate types.
  static constexpr uint16_t kCyan = 2;
  static constexpr uint16_t kMagenta = 3;
  static constexpr uint16_t kYellow = 4;
  static constexpr uint16_t kBlack = 5;
  static constexpr uint16_t kRed = 6;
  static constexpr uint16_t kGreen = 7;
  static constexpr uint16_t kBlue = 8;
  static constexpr uint16_t kSpotPlate = 15;
  // Process types.
  static constexpr uint16_t kNoProcess = 0;
  static constexpr uint16_t kRGBProcess = 1;
  static constexpr uint16_t kCMYKProcess = 2;

  struct Plate {
    uint16_t type = kSpotPlate;
    CLR_COLORSPEC color;  // the ink of a spot plate, at density 100
    bool operator==(const Plate&) const = default;
  };

  explicit WClrColorSpaceDeviceN(uint16_t processType = kNoProcess) : processType_(processType) {}

  // A spot colour becomes a spot plate at density 100; a process plate of
  // the type is added for any other colour.
  void AddColorPlate(const CLR_COLORSPEC& color, uint16_t processPlateType);
  void AddPlate(uint16_t type, const CLR_COLORSPEC& color = {}) {
    plates_.push_back({type, color});
  }

  size_t GetPlateCount() const { return plates_.size(); }
  const Plate& GetPlate(size_t index) const { return plates_[index]; }
  uint16_t GetProcessType() const { return processType_; }
  void SetProcessType(uint16_t type) { processType_ = type; }

  bool operator==(const WClrColorSpaceDeviceN&) const = default;

 private:
  std::vector<Plate> plates_;
  uint16_t processType_;
};

class PYMPDF_API WClrColorDeviceN {
 public:
  // divisor: what a value of full ink is, 100 or 255; any other means 100.
  WClrColorDeviceN(WClrColorSpaceDeviceN plates, std::vector<uint16_t> values, uint16_t divisor)
      : plates_(std::move(plates)),
        values_(std::move(values)),
        divisor_(divisor == 255 ? 255 : 100) {}

  const WClrColorSpaceDeviceN& GetPlates() const { return plates_; }
  // 0 for a plate without a value.
  uint16_t GetPlateValue(size_t plate) const { return plate < values_.size() ? values_[plate] : 0; }
  uint16_t GetPlateDivisor(size_t) const { return divisor_; }
  // The plate's value as a tint from 0 to 1.
  double GetTint(size_t plate) const;

  bool operator==(const WClrColorDeviceN&) const = default;

 private:
  WClrColorSpaceDeviceN plates_;
  std::vector<uint16_t> values_;
  uint16_t divisor_;
};

}  // namespace pympdf
