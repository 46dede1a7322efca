/*
 * Sets up the engine's shared instance with a document, its page sizes and names and the output
 * settings, then runs the export. The drawing is done in DrawPage, which is registered as a
 * callback and gets the request back through the context pointer. It makes the scene pages that
 * belong to one page of the document and passes their shapes and clips to the port. The callback,
 * the context and the settings must be in place before Export is called.
 */
#include "EngineExport.h"

#include <string>
#include <vector>

#include "BenchScene.h"
#include "pympdf/IPDFEngine.h"
#include "pympdf/IPDFSettings.h"
#include "pympdf/PortDriver.h"

namespace bench {

namespace {

using namespace pympdf;

CLR_COLORSPEC Rgb(bench::Rgb c) { return CLR_COLORSPEC::MakeRGB(c.r, c.g, c.b); }

// The host's page coordinates have their origin at the centre of the page.
tagPOINT OnPage(bench::Point p) {
  // The scene's corner (0, 0) becomes (-1079500, -1397000); y still runs upwards.
  return {p.x - bench::kPageWidth / 2, p.y - bench::kPageHeight / 2};
}

// A host keeps its curves; this one fills the same curve object for every
// shape, so the allocations measured are the engine's.
void DrawShape(const PortDriver& port, const bench::Shape& shape, PymCrv::PolycurveT& curve) {
  const auto& p = shape.points;
  // Empties the reused curve, so that this shape starts without the points of the one before.
  curve.SetPoints(nullptr, nullptr, 0);
  const tagPOINT start = OnPage(p[0]);
  curve.MoveTo(start.x, start.y);
  for (size_t i = 1; i + 2 < p.size(); i += 3)
    curve.CurveTo(OnPage(p[i]), OnPage(p[i + 1]), OnPage(p[i + 2]));
  curve.Close();
  // The attributes are given the addresses of fill and outline, so both must live until
  // DrawPolycurve returns.
  const RUV_FILL fill = RUV_FILL::Uniform(Rgb(shape.fill));
  RUV_OUTLINE outline;
  outline.flags = RUV_OUTLINE::kSolid;
  outline.width = shape.strokeWidth;
  outline.color = Rgb(shape.stroke);
  DISPATTRIB attributes;
  attributes.SetSimpleFill(&fill);
  attributes.SetSimpleOutline(&outline);
  port.DrawPolycurve(attributes, curve);
}

int32_t DrawPage(void* context, IPDFHostDocument*, void* portHandle, int32_t page, int32_t, int32_t,
                 int32_t) {
  // The context is the request's own address, not a copy, so the request must outlive the export.
  const EngineExport& request = *static_cast<const EngineExport*>(context);
  const PortDriver port(portHandle);
  PymCrv::PolycurveT curve;
  // Document pages count from 1 and scene pages from 0: with three scene pages to a page, page 2
  // draws scene pages 3, 4 and 5.
  for (int k = 0; k < request.scenePagesPerPage; ++k) {
    bench::DrawInOrder(
        bench::MakePage((page - 1) * request.scenePagesPerPage + k, request.shapes),
        [&](const bench::Shape& shape) { DrawShape(port, shape, curve); },
        [&](const bench::Group& group) {
          // With y upwards the top of the rectangle is high.y, hence the mixed order of corners
          // below.
          const tagPOINT low = OnPage(group.clipLow), high = OnPage(group.clipHigh);
          port.PushClipRect(tagRECT{low.x, high.y, high.x, low.y});
        },
        [&] { port.PopClip(); });
  }
  return 0;
}

// Turns each byte into one UTF-16 unit without decoding UTF-8, so only ASCII text comes through
// unchanged.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

bool ExportThroughEngine(const EngineExport& request) {
  const int pages = request.pages;
  auto engine = IPDFEngine::GetInstance();
  engine->Initialize();
  // The cast only fits the setter's parameter; DrawPage reads the request as const again.
  engine->SetCallbackContext(const_cast<EngineExport*>(&request));
  engine->SetDrawPageCallback(&DrawPage);
  engine->SetHostCallbacks(new WPDFHostCallbacks{});
  auto document = engine->CreateAppDocument();
  document->SetPageCount(pages);
  document->SetFirstPage(1);
  document->SetCurrentPage(1);
  document->SetPageSizes(std::vector<tagSIZE>(static_cast<size_t>(pages),
                                              tagSIZE{bench::kPageWidth, bench::kPageHeight}));
  std::vector<std::u16string> names;
  for (int i = 1; i <= pages; ++i) names.push_back(Wide("Page " + std::to_string(i)));
  document->SetPageNames(names);
  auto settings = engine->GetSettings();
  settings->SetOutputFile(Wide(request.output).c_str());
  settings->SetCompressText(request.compress);
  settings->SetPDFVersion(request.pdfVersion);
  settings->SetThumbnails(false);
  // The scene's colours as drawn, in their device spaces, as the other
  // writers of the comparison write them.
  settings->SetObjectColors(3);
  settings->SetEmbedColorProfile(false);
  // A negative type leaves both the encryption type and the password unset.
  if (request.encryption >= 0) {
    settings->SetEncryptionType(request.encryption);
    settings->SetOpenPassword(u"bench");
  }
  return engine->Export(nullptr);
}

}  // namespace bench
