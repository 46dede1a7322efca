#pragma once
// The spaces that keep inks as inks, as the content writers ask a
// resource collection for them: a Separation for a spot ink or the
// registration colour, a DeviceN space for a plate set. Each is listed and
// owned by the collection that asks, one resource an ink or plate set.
// None is answered for what no such space can stand for (no plates, a
// plate of no usable type), and the caller writes a process colour.

#include <span>

#include "graphics/WPDFContentContext.h"
#include "graphics/color/WPDFColorSpaceDeviceNResource.h"
#include "graphics/color/WPDFColorSpaceSepResource.h"
#include "pdf/document/WPDFResources.h"

namespace pympdf {

class WPDFSpotColorSpaces {
 public:
  // A spot or registration colour.
  static WPDFColorSpaceSepResource* AddSeparation(WPDFResources& collection,
                                                  WPDFContentContext& document,
                                                  const CLR_COLORSPEC& color);
  // One spot plate each colour.
  static WPDFColorSpaceDeviceNResource* AddDeviceN(WPDFResources& collection,
                                                   WPDFContentContext& document,
                                                   std::span<const CLR_COLORSPEC> colors);
  // kIndexed: an Indexed space over the DeviceN space, an image's own,
  // whose table the caller fills.
  enum class Indexing { kNone, kIndexed };
  static WPDFColorSpaceDeviceNResource* AddDeviceNColorSpace(
      WPDFResources& collection, WPDFContentContext& document, const WClrColorSpaceDeviceN& plates,
      Indexing indexing = Indexing::kNone);
};

}  // namespace pympdf
