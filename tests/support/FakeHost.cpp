/*
 * Records what the engine asks of the host during an export and passes each drawing request on to
 * the test. The address of calls is set as the callback context, and the callbacks cast it back to
 * append their entries, so calls must stay in place for as long as the engine may export.
 */
#include "support/FakeHost.h"

namespace pympdf::testing {

namespace {

HostCalls& Calls(void* context) { return *static_cast<HostCalls*>(context); }

int32_t DrawPage(void* context, IPDFHostDocument*, void* port, int32_t page, int32_t selected,
                 int32_t objectsOnPageOnly, int32_t bleed) {
  Calls(context).drawnPages.push_back({page, selected, objectsOnPageOnly, bleed});
  // The request is recorded first, so drawPage can already find its own entry. Calling an empty
  // std::function would throw, hence the test.
  if (Calls(context).drawPage) Calls(context).drawPage(port, page);
  return 0;
}

int32_t DrawThumbnail(void* context, IPDFHostDocument*, void* port, int32_t page, int32_t,
                      int32_t width, int32_t height) {
  Calls(context).thumbnails.emplace_back(page, width, height);
  if (Calls(context).drawThumbnail) Calls(context).drawThumbnail(port, page, width, height);
  return 0;
}

int32_t CountWork(void* context, IPDFHostDocument*, int32_t pageIndex, int32_t selected) {
  Calls(context).workCounts.emplace_back(pageIndex, selected);
  return Calls(context).workPerPage;
}

}  // namespace

void InstallRecordingCallbacks(IPDFEngine& engine, HostCalls& calls) {
  engine.SetCallbackContext(&calls);
  engine.SetDrawPageCallback(&DrawPage);
  engine.SetDrawThumbnailCallback(&DrawThumbnail);
  engine.SetCountPageWorkCallback(&CountWork);
  engine.SetHostCallbacks(new WPDFHostCallbacks{});
}

}  // namespace pympdf::testing
