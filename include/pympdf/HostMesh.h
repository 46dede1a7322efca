#pragma once
// A host gradient mesh: a grid of Coons patches, each bounded by four
// Bézier curves, with a colour at each corner. The record only points at
// the host's arrays, which outlive the drawing call.
//
// The patches come in order, each with its flag: a patch of its own
// (kFullPatch) takes the next 12 points (the four edges, corner to corner,
// once round the patch) and 4 colours; a continuation (kContinuation)
// shares the far edge of the patch before it and takes 8 points and 2
// colours. The host keeps every patch in the orientation of the first
// patch of its row: a continuation's points run as that patch's would
// after its shared first edge. kEndOfPatches ends the list before its
// count does.
//
// A DeviceN mesh also carries its plate set; each plate's details say
// what kind of plate it is and, for a spot plate, its ink.

#include <cstdint>
#include <span>

#include "pympdf/ColorSpec.h"
#include "pympdf/DeviceNColor.h"
#include "pympdf/HostTypes.h"

namespace pympdf {

struct PatchProperties {
  static constexpr uint32_t kFullPatch = 0;
  static constexpr uint32_t kContinuation = 2;
  static constexpr uint32_t kEndOfPatches = 4;

  uint32_t flag = kFullPatch;
  uint32_t reserved = 0;
};

struct WCoonsMesh {
  const tagPOINT* points = nullptr;
  int32_t pointCount = 0;
  const PatchProperties* patches = nullptr;
  int32_t patchCount = 0;
  // The corner colours of every patch, in the order the patches take them.
  const CLR_COLORSPEC* colors = nullptr;
  int32_t colorCount = 0;
  // The mesh's plate set when its colours are DeviceN colours; null else.
  const WClrColorSpaceDeviceN* deviceN = nullptr;

  int32_t GetNumPts() const { return points != nullptr && pointCount > 0 ? pointCount : 0; }
  std::span<const tagPOINT> GetPts() const { return {points, static_cast<size_t>(GetNumPts())}; }
  std::span<const PatchProperties> GetFlags() const {
    return {patches, patches != nullptr && patchCount > 0 ? static_cast<size_t>(patchCount) : 0};
  }
  std::span<const CLR_COLORSPEC> GetClrs() const {
    return {colors, colors != nullptr && colorCount > 0 ? static_cast<size_t>(colorCount) : 0};
  }
  std::span<const CLR_COLORSPEC> GetMeshCornerColors() const { return GetClrs(); }
  bool IsDeviceN() const { return deviceN != nullptr && deviceN->GetPlateCount() > 0; }
  int32_t GetNumPlates() const {
    return IsDeviceN() ? static_cast<int32_t>(deviceN->GetPlateCount()) : 0;
  }
  // The plate's kind and, for a spot plate, its ink; a plate outside the
  // set reads as a spot plate of no ink.
  WClrColorSpaceDeviceN::Plate GetPlateDetails(int32_t plate) const {
    if (plate < 0 || plate >= GetNumPlates()) return {};
    return deviceN->GetPlate(static_cast<size_t>(plate));
  }
  const WClrColorSpaceDeviceN* GetDeviceNColorSpace() const { return deviceN; }
};

}  // namespace pympdf
