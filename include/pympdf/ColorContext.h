#pragma once
// The host's colour context: one ICC profile per colour model, the model
// colours blend in, and the rendering intent. A host document owns one and
// the export copies what it needs from it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pympdf/Export.h"

namespace pympdf::ColorSystem {

enum class ColorModel : int32_t { RGB = 0, CMYK = 1, Grayscale = 2 };

// An ICC profile: the file it lies in or its bytes, and a name for display.
// Bytes, when given, are the profile; otherwise the file at the path is. A
// profile with neither means the default of its model, and so does one
// whose file is missing or holds no profile of the model.
struct ColorProfile {
  std::u16string name;
  std::shared_ptr<const std::vector<uint8_t>> data;
  std::u16string path;
  bool IsEmpty() const { return (!data || data->empty()) && path.empty(); }
  bool operator==(const ColorProfile& other) const {
    return name == other.name && data == other.data && path == other.path;
  }
};

class ColorConverter;

class PYMPDF_API ColorContext {
 public:
  const ColorProfile& GetColorProfile(ColorModel model) const {
    return profiles_[static_cast<size_t>(model)];
  }
  void SetColorProfile(ColorModel model, ColorProfile profile) {
    profiles_[static_cast<size_t>(model)] = std::move(profile);
  }
  const ColorProfile& GetRgbColorProfile() const { return GetColorProfile(ColorModel::RGB); }
  const ColorProfile& GetCmykColorProfile() const { return GetColorProfile(ColorModel::CMYK); }
  const ColorProfile& GetGrayscaleColorProfile() const {
    return GetColorProfile(ColorModel::Grayscale);
  }
  ColorModel GetBlendingColorModel() const { return blendingModel_; }
  void SetBlendingColorModel(ColorModel model) { blendingModel_ = model; }
  // 0 perceptual, 1 relative colorimetric, 2 saturation, 3 absolute colorimetric.
  int32_t GetRenderingIntent() const { return renderingIntent_; }
  void SetRenderingIntent(int32_t intent) { renderingIntent_ = intent; }

  bool operator==(const ColorContext&) const = default;

 private:
  std::array<ColorProfile, 3> profiles_{};
  ColorModel blendingModel_ = ColorModel::RGB;
  int32_t renderingIntent_ = 0;
};

}  // namespace pympdf::ColorSystem
