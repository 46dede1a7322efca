#pragma once
// A host colour as the drawing entries of the device port carry it: its
// model and components, and the halftone screen a colour may be printed
// with. A spot colour is an ink: its number among the spot-colour names
// (SpotColorNames) and the colour the ink is defined as; a DeviceN colour
// is a set of plates with a value on each.

#include <cstdint>
#include <memory>

namespace pympdf {

// A halftone screen of its own, or kind 0 for the device's screen.
struct CLR_SCREENSPEC {
  uint16_t kind = 0;  // 0 none, 1 dot, 2 line, 3 named by stringId
  int32_t overprint = 0;  // non-zero: the colour overprints
  int32_t angle = 0;  // millionths of a degree
  uint16_t frequency = 0;  // lines per inch
  uint16_t stringId = 0;
  bool operator==(const CLR_SCREENSPEC&) const = default;
};

class WClrColorDeviceN;

struct CLR_COLORSPEC {
  // Colour models by their host codes.
  static constexpr uint16_t kCMYKPercent = 2;
  static constexpr uint16_t kCMYK255 = 3;
  static constexpr uint16_t kRGB = 5;
  static constexpr uint16_t kGray = 9;
  static constexpr uint16_t kLab = 12;
  static constexpr uint16_t kRegistration = 20;
  static constexpr uint16_t kSpot = 25;
  static constexpr uint16_t kDeviceN = 26;

  uint16_t type = 0;
  // RGB red, green, blue 0 to 255; CMYK cyan, magenta, yellow, black in
  // percent (kCMYKPercent) or 0 to 255 (kCMYK255); gray 0 (black) to 255
  // (white); Lab L 0 to 255 with a and b as signed bytes.
  uint8_t components[4] = {0, 0, 0, 0};
  uint16_t density = 100;  // percent: the tint of a spot or registration colour
  // A spot colour: the model of the defined colour in components
  // (kCMYKPercent, kRGB or kLab; 0 reads as kCMYKPercent), and the ink's
  // number among the spot-colour names (0: none).
  uint16_t definedType = 0;
  uint32_t spotId = 0;
  // A DeviceN colour: its plates and values; shared, never changed.
  std::shared_ptr<const WClrColorDeviceN> deviceN = nullptr;

  // The models of process colours: CMYK, RGB, gray and Lab.
  static constexpr bool IsProcessModel(uint16_t model) {
    return model == kCMYKPercent || model == kCMYK255 || model == kRGB || model == kGray ||
           model == kLab;
  }

  uint16_t GetType() const { return type; }
  bool IsSpot() const { return type == kSpot; }
  uint16_t GetDensity() const { return density; }
  void SetDensity(uint16_t value) { density = value; }
  // The first component: the gray value of a grayscale colour.
  uint8_t GetGray() const { return components[0]; }

  static CLR_COLORSPEC MakeRGB(uint8_t red, uint8_t green, uint8_t blue) {
    return {kRGB, {red, green, blue, 0}, 100};
  }
  static CLR_COLORSPEC MakeCMYK(uint8_t cyan, uint8_t magenta, uint8_t yellow, uint8_t black) {
    return {kCMYKPercent, {cyan, magenta, yellow, black}, 100};
  }
  static CLR_COLORSPEC MakeCMYK255(uint8_t cyan, uint8_t magenta, uint8_t yellow, uint8_t black) {
    return {kCMYK255, {cyan, magenta, yellow, black}, 100};
  }
  static CLR_COLORSPEC MakeGRAY(uint8_t gray) { return {kGray, {gray, 0, 0, 0}, 100}; }
  static CLR_COLORSPEC MakeREGCOLOR() { return {kRegistration, {0, 0, 0, 0}, 100}; }
  // defined: a CMYK in percent, RGB or Lab colour.
  static CLR_COLORSPEC MakeSPOT(uint32_t spotId, const CLR_COLORSPEC& defined, uint16_t density) {
    CLR_COLORSPEC spot{kSpot, {0, 0, 0, 0}, density};
    for (int i = 0; i < 4; ++i) spot.components[i] = defined.components[i];
    spot.definedType = defined.type;
    spot.spotId = spotId;
    return spot;
  }
  static CLR_COLORSPEC MakeDeviceN(std::shared_ptr<const WClrColorDeviceN> plates) {
    CLR_COLORSPEC color{kDeviceN, {0, 0, 0, 0}, 100};
    color.deviceN = std::move(plates);
    return color;
  }
  // The colour an ink is defined as: CMYK in percent unless definedType
  // names another process model.
  CLR_COLORSPEC GetDefinedColor() const {
    return {IsProcessModel(definedType) ? definedType : kCMYKPercent,
            {components[0], components[1], components[2], components[3]},
            100};
  }
  const WClrColorDeviceN* GetDeviceN() const { return type == kDeviceN ? deviceN.get() : nullptr; }

  bool operator==(const CLR_COLORSPEC&) const = default;
};

}  // namespace pympdf
