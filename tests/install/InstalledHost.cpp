// A host program in its smallest form, built against an installed PymPDF
// alone: one letter-size page with a red square drawn through the port.
//
//   installed_host <output.pdf>

#include <cstdio>
#include <string>

#include "pympdf/IPDFEngine.h"
#include "pympdf/IPDFSettings.h"
#include "pympdf/PortDriver.h"

namespace {

using namespace pympdf;

constexpr int32_t kInch = 254000;

class HostDocument : public IPDFHostDocument {
 public:
  bool GetProperty(const HostGuid&, std::any&) override { return false; }
  ColorSystem::ColorContext& GetColorContext() override { return colors_; }

 private:
  ColorSystem::ColorContext colors_;
};

// Page coordinates are centred on the page, y upwards.
int32_t DrawPage(void*, IPDFHostDocument*, void* port, int32_t, int32_t, int32_t, int32_t) {
  const RUV_FILL red = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(255, 0, 0));
  DISPATTRIB attributes;
  attributes.fill = &red;
  PymCrv::PolycurveT square;
  square.Rectangle({-kInch, kInch, kInch, -kInch});
  return PortDriver(port).DrawPolycurve(attributes, square);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.pdf>\n", argv[0]);
    return 2;
  }
  auto engine = IPDFEngine::GetInstance();
  if (!engine->Initialize()) return 1;
  const std::string path = argv[1];
  engine->GetSettings()->SetOutputFile(std::u16string(path.begin(), path.end()).c_str());

  HostDocument host;
  engine->SetCallbackContext(&host);
  engine->SetDrawPageCallback(&DrawPage);
  engine->SetHostCallbacks(new WPDFHostCallbacks{});
  auto document = engine->CreateAppDocument();
  document->SetHost(&host);
  document->SetPageCount(1);
  document->SetFirstPage(1);
  document->SetCurrentPage(1);
  document->SetPageSizes({tagSIZE{85 * kInch / 10, 11 * kInch}});
  document->SetPageNames({u"Square"});
  return engine->Export(nullptr) ? 0 : 1;
}
