// The colour operators of a content stream. Process colours are converted
// into the export's output mode through the export's colour context and
// written in the document's ICC-based space of their model when the export
// embeds profiles, so that a reader shows them as the profile says, and in
// their device space otherwise. Spot inks, the registration colour and
// DeviceN colours keep their inks, in Separation and DeviceN spaces, unless
// the settings turn them into process colours.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "graphics/WPDFMarkingContext.h"
#include "graphics/color/ExportColorContext.h"
#include "graphics/color/WPDFDefaultColorSpaces.h"
#include "graphics/color/WPDFSpotColorSpaces.h"
#include "host/color/WClrConvert.h"
#include "pympdf/ApplicationColorSettings.h"
#include "pympdf/DeviceNColor.h"
#include "pympdf/IPDFSettings.h"
#include "settings/PDFVersion.h"

namespace pympdf {

namespace {

// The output modes of ObjectColors.
constexpr int32_t kRGBOutput = 0;
constexpr int32_t kCMYKOutput = 1;
constexpr int32_t kGrayOutput = 2;
constexpr int32_t kNativeOutput = 3;

// The host's further process model, converted to CMYK in native mode.
constexpr uint16_t kOtherProcess = 17;

bool KeepsNativeModel(uint16_t type) {
  return CLR_COLORSPEC::IsProcessModel(type) || type == CLR_COLORSPEC::kDeviceN;
}

// The colours native mode converts directly; the others by ConvertSpotColorTo.
bool IsProcessType(uint16_t type) {
  if (type == CLR_COLORSPEC::kDeviceN) return false;
  return KeepsNativeModel(type) || type == kOtherProcess || type == WClrConvert::kLab255 ||
         type == CLR_COLORSPEC::kRegistration;
}

}  // namespace

void WPDFMarkingContext::ConvertColor(CLR_COLORSPEC& out, const CLR_COLORSPEC& in) const {
  ConvertColorAs(out, in, document_->Settings().GetObjectColors());
}

void WPDFMarkingContext::ConvertColorAs(CLR_COLORSPEC& out, const CLR_COLORSPEC& in,
                                        int32_t objectColors) const {
  const ColorSystem::ColorContext& context = GetColorContext(*document_);
  switch (objectColors) {
    case kRGBOutput:
      WClrConvert::ConvertColorSpec(out, CLR_COLORSPEC::kRGB, in, context);
      break;
    case kCMYKOutput:
      WClrConvert::ConvertColorSpec(out, CLR_COLORSPEC::kCMYK255, in, context);
      break;
    case kGrayOutput:
      WClrConvert::ConvertColorSpec(out, CLR_COLORSPEC::kGray, in, context);
      break;
    case kNativeOutput:
      // PDF/A-1 allows device RGB and CMYK colours only in the model of its
      // output intent, which is CMYK in native mode.
      if (in.GetType() == CLR_COLORSPEC::kRGB && IsPDFA(PDFVersionOf(document_->Settings())))
        WClrConvert::ConvertColorSpec(out, CLR_COLORSPEC::kCMYK255, in, context);
      else if (KeepsNativeModel(in.GetType())) out = in;
      else if (in.GetType() == WClrConvert::kLab255) WClrConvert::ConvertLAB255ToLAB(out, in);
      else WClrConvert::ConvertColorSpec(out, CLR_COLORSPEC::kCMYK255, in, context);
      break;
    default:
      out = in;
      break;
  }
  const WPDFLensState& lens = document_->LensState();
  if (lens.active && lens.gray) {
    const double g = out.GetGray();
    if (lens.invert) {
      out.components[0] = static_cast<uint8_t>(255 - out.GetGray());
    } else if (lens.tone) {
      const double toned = g - g * lens.first / 100 + (255 - g) - (255 - g) * lens.second / 100;
      out.components[0] = static_cast<uint8_t>(std::trunc(toned));
    }
  }
}

void WPDFMarkingContext::ConvertSpotColor(CLR_COLORSPEC& out, const CLR_COLORSPEC& in) const {
  const IPDFSettings& settings = document_->Settings();
  if (settings.GetObjectColors() > 4) {
    out = in;
    return;
  }
  const PDFVersion version = PDFVersionOf(settings);
  uint16_t target = ColorSystem::ApplicationColorSettings::GetSpotAlternateType();
  // A standard's file may name no colour model but its output intent's.
  if (IsPDFXOrPDFA(version))
    target = HasRGBOutputIntent(version, settings.GetObjectColors()) ? CLR_COLORSPEC::kRGB
                                                                     : CLR_COLORSPEC::kCMYKPercent;
  WClrConvert::ConvertColorSpec(out, target, in, GetColorContext(*document_));
}

std::optional<bool> WPDFMarkingContext::SetSpotColor(const CLR_COLORSPEC& color, bool fill) {
  if (resources_ == nullptr) return std::nullopt;
  std::vector<double> tints;
  WPDFColorSpaceResource* space = nullptr;
  if (const WClrColorDeviceN* deviceN = color.GetDeviceN()) {
    space =
        WPDFSpotColorSpaces::AddDeviceNColorSpace(*resources_, *document_, deviceN->GetPlates());
    for (size_t i = 0; space != nullptr && i < deviceN->GetPlates().GetPlateCount(); ++i)
      tints.push_back(deviceN->GetTint(i));
  } else if (color.IsSpot() || color.GetType() == CLR_COLORSPEC::kRegistration) {
    WPDFColorSpaceSepResource* separation =
        WPDFSpotColorSpaces::AddSeparation(*resources_, *document_, color);
    if (separation != nullptr) {
      CLR_COLORSPEC alternate;
      if (color.IsSpot()) {
        CLR_COLORSPEC ink = color;
        ink.SetDensity(100);
        ConvertSpotColor(alternate, ink);
      } else {
        // Registration marks every plate in full; the tint gives the density.
        alternate = CLR_COLORSPEC::MakeCMYK(100, 100, 100, 100);
      }
      separation->SetAlternate(alternate, *resources_);
      tints.push_back(std::min(color.GetDensity(), uint16_t{100}) / 100.0);
    }
    space = separation;
  }
  if (space == nullptr) return std::nullopt;
  const std::string name(space->Name().begin(), space->Name().end());
  return operators_.SetColorInSpace(name, tints, WPDFOperatorWriter::ColorOperator::kSCN, fill);
}

bool WPDFMarkingContext::SetColor(const CLR_COLORSPEC* color, bool fill) {
  if (color == nullptr) return false;
  const IPDFSettings& settings = document_->Settings();
  const bool keepsInks = color->IsSpot() || color->GetType() == CLR_COLORSPEC::kRegistration ||
                         color->GetType() == CLR_COLORSPEC::kDeviceN;
  if (keepsInks && settings.GetConvertSpotColorTo() == 0)
    if (const std::optional<bool> written = SetSpotColor(*color, fill)) return *written;
  const int32_t objectColors = settings.GetObjectColors();
  CLR_COLORSPEC out;
  if (objectColors == kNativeOutput && !IsProcessType(color->GetType())) {
    // Colours of no process model take the model spot colours convert to.
    switch (settings.GetConvertSpotColorTo()) {
      case 1:
        ConvertColorAs(out, *color, kRGBOutput);
        break;
      case 2:
        ConvertColorAs(out, *color, kCMYKOutput);
        break;
      case 3:
        ConvertColorAs(out, *color, kGrayOutput);
        break;
      default:
        // A DeviceN colour no space could stand for is still drawn, in CMYK.
        ConvertColorAs(out, *color,
                       color->GetType() == CLR_COLORSPEC::kDeviceN ? kCMYKOutput : objectColors);
        break;
    }
  } else {
    ConvertColor(out, *color);
  }

  using Op = WPDFOperatorWriter::ColorOperator;
  // The document's space of a model, or nothing for the device space.
  auto spaceName = [&](DefaultColorSpace kind) -> std::string {
    if (resources_ == nullptr) return {};
    WPDFColorSpaceResource* space = WPDFDefaultColorSpaces::Ensure(*resources_, *document_, kind);
    if (space == nullptr || space->Space() == nullptr) return {};
    if (kind != DefaultColorSpace::kLab && !space->Space()->IsICCBased()) return {};
    return std::string(space->Name().begin(), space->Name().end());
  };
  auto writeRGB = [&](const uint8_t* c, bool inSpace) {
    const std::array<double, 3> rgb = {c[0] / 255.0, c[1] / 255.0, c[2] / 255.0};
    const std::string name = inSpace ? spaceName(DefaultColorSpace::kRGB) : std::string();
    if (!name.empty()) return operators_.SetColorInSpace(name, rgb, Op::kSCN, fill);
    return fill ? operators_.SetRGBFill(rgb[0], rgb[1], rgb[2])
                : operators_.SetRGBStroke(rgb[0], rgb[1], rgb[2]);
  };
  const uint8_t* c = out.components;
  switch (out.GetType()) {
    case CLR_COLORSPEC::kRGB:
      return writeRGB(c, true);
    case CLR_COLORSPEC::kCMYKPercent:
    case CLR_COLORSPEC::kCMYK255:
    case CLR_COLORSPEC::kRegistration: {
      std::array<double, 4> cmyk;
      const double scale = out.GetType() == CLR_COLORSPEC::kCMYK255 ? 255.0 : 100.0;
      for (size_t i = 0; i < 4; ++i)
        cmyk[i] =
            out.GetType() == CLR_COLORSPEC::kRegistration ? out.GetDensity() / 100.0 : c[i] / scale;
      const std::string name = out.GetType() == CLR_COLORSPEC::kRegistration
                                   ? std::string()
                                   : spaceName(DefaultColorSpace::kCMYK);
      if (!name.empty()) return operators_.SetColorInSpace(name, cmyk, Op::kSCN, fill);
      return fill ? operators_.SetCMYKFill(cmyk[0], cmyk[1], cmyk[2], cmyk[3])
                  : operators_.SetCMYKStroke(cmyk[0], cmyk[1], cmyk[2], cmyk[3]);
    }
    case CLR_COLORSPEC::kGray: {
      const double gray = c[0] / 255.0;
      const std::string name = spaceName(DefaultColorSpace::kGray);
      if (!name.empty())
        return operators_.SetColorInSpace(name, std::array<double, 1>{gray}, Op::kSCN, fill);
      return fill ? operators_.SetGrayFill(gray) : operators_.SetGrayStroke(gray);
    }
    case CLR_COLORSPEC::kLab: {
      const std::string name = spaceName(DefaultColorSpace::kLab);
      if (name.empty()) {
        // "sc" without its space would be read in whatever space is set.
        CLR_COLORSPEC rgb;
        WClrConvert::ConvertColorSpec(rgb, CLR_COLORSPEC::kRGB, out, GetColorContext(*document_));
        return writeRGB(rgb.components, false);
      }
      const std::array<double, 3> lab = {c[0] / 2.55,
                                         static_cast<double>(static_cast<int8_t>(c[1])),
                                         static_cast<double>(static_cast<int8_t>(c[2]))};
      return operators_.SetColorInSpace(name, lab, Op::kSC, fill);
    }
    default:
      // A colour of no model the file knows: nothing to write.
      return true;
  }
}

}  // namespace pympdf
