// The callback table of the device port and the port's queries.

#include "engine/WPDFDocument.h"

namespace pympdf {

std::unique_ptr<WPDFPortCallbackTable> WPDFDocument::BuildPortCallbackTable(WPDFDocument* document) {
  auto table = std::make_unique<WPDFPortCallbackTable>();
  table->entries[WPDFPortCallbackTable::kDocumentEntry] = document;
  return table;
}

// Until the port's drawing and queries are part of the build, nothing is
// handled: the host falls back to its own means.
int32_t WPDFDocument::QueryCapability(int32_t, void*) { return 0; }
int32_t WPDFDocument::GetDeviceInfo(int32_t, void*, void*) { return 0; }
int32_t WPDFDocument::Escape(int32_t, void*, void*) { return 202; }
int32_t WPDFDocument::HandleFormField(void*, void*, void*) { return 100; }

}  // namespace pympdf
