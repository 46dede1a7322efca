/*
 * Generates a PostScript calculator function that turns one tint per plate into RGB or CMYK,
 * combining the inks by multiplying what each leaves uncovered. WriteBody builds the program on
 * demand, and written_ keeps it from being written twice.
 */
#include "graphics/color/WPDFDeviceNTintTransform.h"

#include <string>

#include "graphics/color/ExportColorContext.h"
#include "host/color/DeviceNPlates.h"
#include "host/color/WClrConvert.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

bool WPDFDeviceNTintTransform::WriteBody(WPDFFile* file) {
  if (plates_ == nullptr || !BuildProgram() || !WPDFFile::IsSound(file)) return false;
  if (written_) return true;
  written_ = true;
  return WPDFFunctionType4::WriteBody(file);
}

bool WPDFDeviceNTintTransform::BuildProgram() {
  // Ranges, domains and program lines accumulate, so a second run would duplicate them.
  if (built_) return buildResult_;
  built_ = true;
  const int outputs = rgb_ ? 3 : 4;
  for (int i = 0; i < outputs; ++i) AddRange(0, 1);
  const size_t n = plates_->GetPlateCount();
  for (size_t i = 0; i < n; ++i) AddDomain(0, 1);

  // Each plate's ink in the alternate model, in 0 to 255.
  const uint16_t model = rgb_ ? CLR_COLORSPEC::kRGB : CLR_COLORSPEC::kCMYK255;
  std::vector<CLR_COLORSPEC> inks;
  for (size_t i = 0; i < n; ++i) {
    const std::optional<CLR_COLORSPEC> ink = PlateColor(plates_->GetPlate(i));
    if (!ink) return false;
    CLR_COLORSPEC converted;
    WClrConvert::ConvertColorSpec(converted, model, *ink, GetColorContext(*Document()));
    inks.push_back(converted);
  }
  // RGB plates under RGB: the plate is its own channel.
  auto ownChannel = [&](size_t plate, int output) {
    const uint16_t type = plates_->GetPlate(plate).type;
    return rgb_ && type == WClrColorSpaceDeviceN::kRed + (outputs - output);
  };
  auto isRGBPlate = [&](size_t plate) {
    const uint16_t type = plates_->GetPlate(plate).type;
    return type >= WClrColorSpaceDeviceN::kRed && type <= WClrColorSpaceDeviceN::kBlue;
  };

  // Outputs last first (c = 1 is blue or black), each rolled below the
  // tints once made.
  for (int c = 1; c <= outputs; ++c) {
    const int component = outputs - c;
    AddProgramLine("1.0");
    for (size_t i = 0; i < n; ++i) {
      // The running product is on top at index 0, so tint i lies n - i below it: with three
      // plates, 3, 2 and 1.
      const int k = static_cast<int>(n - i);
      const double v = inks[i].components[component] / 255.0;
      if (!rgb_) {
        // The factor is 1 - tint * v. Two inks of v 1.0 at tint 0.5 leave 0.25, which the closing
        // subtraction turns into 0.75.
        AddProgramLine(FormatText("%i index %.3f mul 1.0 exch sub mul", k, v));
      } else if (ownChannel(i, c)) {
        AddProgramLine(FormatText("%i index mul", k));
      } else if (!isRGBPlate(i)) {
        // Tint 0.5 and v 0.2 give the factor 1 - 0.5 * 0.8 = 0.6; an RGB plate of another channel
        // adds no factor.
        AddProgramLine(FormatText("%i index %.3f 1.0 exch sub mul 1.0 exch sub mul", k, v));
      }
    }
    // Moves the result beneath the n tints and the c - 1 earlier results, so component 0 ends up
    // deepest.
    const int roll = c + static_cast<int>(n);
    AddProgramLine(rgb_ ? FormatText("%i 1 roll", roll)
                        : FormatText("1.0 exch sub %i 1 roll", roll));
  }
  // The tints are now on top, and n pops leave just the outputs in component order.
  std::string pops;
  for (size_t i = 0; i < n; ++i) pops += "pop ";
  AddProgramLine(pops);
  CloseProgram();
  buildResult_ = true;
  return true;
}

}  // namespace pympdf
