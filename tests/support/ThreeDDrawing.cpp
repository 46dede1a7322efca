/*
 * Registers a page whose drawing callback offers one 3D object to the port and records two
 * answers, first the capability query's, then the escape's. Nothing is drawn by Draw3D itself; the
 * callback runs when the fixture draws the page.
 */
#include "support/ThreeDDrawing.h"

#include <span>

#include "pympdf/EscapeCodes.h"
#include "pympdf/MemoryDataStream.h"
#include "pympdf/PortDriver.h"
#include "support/HostDrawing.h"
#include "support/HostRasters.h"

namespace pympdf::testing {

void Draw3D(ExportFixture& fixture, const std::string& data, const char16_t* type,
            std::vector<int32_t>& answers, const std::vector<WPDF3DCameraEntry>& cameras) {
  fixture.AddDocument({kLetter});
  // The data is copied, but answers and cameras are held by reference and type as a bare pointer,
  // so all three must still exist when the page is drawn.
  fixture.calls.drawPage = [&answers, &cameras, data, type](void* port, int32_t) {
    const PortDriver driver(port);
    MemoryDataStream stream(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
    // The origin is the page centre and y grows upwards. On an 8.5 by 11 inch page left is -4.25 +
    // 1 = -3.25 inches and bottom -5.5 + 1 = -4.5, so the rectangle ends at 0.75 and -1.5.
    const int32_t left = -kLetter.cx / 2 + kInch, bottom = -kLetter.cy / 2 + kInch;
    const tagRECT rect{left, bottom + 3 * kInch, left + 4 * kInch, bottom};
    // A red poster, so that readers show where the annotation lies.
    static const UDIIMG poster = [] {
      UDIIMG image;
      image.imageType = 1;
      image.raster = MakeRaster(RasterType::kRGB, 8, 6, [](int32_t, int32_t) { return kRedPixel; });
      return image;
    }();
    WPDF3DRecord record{type,
                        &stream,
                        &rect,
                        &poster,
                        cameras.data(),
                        cameras.data() + cameras.size(),
                        cameras.data() + cameras.size()};
    answers.push_back(driver.QueryCapability(PortCapability::k3DData, const_cast<char16_t*>(type)));
    answers.push_back(driver.Add3DObject(record));
  };
}

}  // namespace pympdf::testing
