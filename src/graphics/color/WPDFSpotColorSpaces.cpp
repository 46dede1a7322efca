/*
 * Creates Separation and DeviceN colour spaces and hands them to a resource collection, which
 * takes ownership. A list of spot colours is first turned into a plate set, so both ways to a
 * DeviceN space pass the same check for usable plates. The answer is the pointer the collection
 * gives back, or null when the colour or plate set is refused.
 */
#include "graphics/color/WPDFSpotColorSpaces.h"

#include <memory>

#include "graphics/color/WPDFColorSpaceIndexedDeviceNResource.h"
#include "host/color/DeviceNPlates.h"

namespace pympdf {

WPDFColorSpaceSepResource* WPDFSpotColorSpaces::AddSeparation(WPDFResources& collection,
                                                              WPDFContentContext& document,
                                                              const CLR_COLORSPEC& color) {
  // Either test is enough: a registration colour passes by its type even where IsSpot is false.
  if (!color.IsSpot() && color.GetType() != CLR_COLORSPEC::kRegistration) return nullptr;
  return static_cast<WPDFColorSpaceSepResource*>(collection.AddCreatedResource(
      WPDFResources::Category::ColorSpaces,
      std::make_unique<WPDFColorSpaceSepResource>(&document, color), false));
}

WPDFColorSpaceDeviceNResource* WPDFSpotColorSpaces::AddDeviceN(
    WPDFResources& collection, WPDFContentContext& document,
    std::span<const CLR_COLORSPEC> colors) {
  WClrColorSpaceDeviceN plates;
  for (const CLR_COLORSPEC& color : colors)
    plates.AddColorPlate(color, WClrColorSpaceDeviceN::kSpotPlate);
  return AddDeviceNColorSpace(collection, document, plates);
}

WPDFColorSpaceDeviceNResource* WPDFSpotColorSpaces::AddDeviceNColorSpace(
    WPDFResources& collection, WPDFContentContext& document, const WClrColorSpaceDeviceN& plates,
    Indexing indexing) {
  // Checked before anything is created, so a refused set leaves the collection unchanged.
  if (!IsUsablePlateSet(plates)) return nullptr;
  std::unique_ptr<WPDFColorSpaceDeviceNResource> resource;
  if (indexing == Indexing::kIndexed)
    resource = std::make_unique<WPDFColorSpaceIndexedDeviceNResource>(&document, plates);
  else
    resource = std::make_unique<WPDFColorSpaceDeviceNResource>(&document, plates);
  return static_cast<WPDFColorSpaceDeviceNResource*>(collection.AddCreatedResource(
      WPDFResources::Category::ColorSpaces, std::move(resource), false));
}

}  // namespace pympdf
