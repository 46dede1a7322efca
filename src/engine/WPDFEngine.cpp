#include "engine/WPDFEngine.h"

#include "engine/WPDFAppDocument.h"
#include "engine/WPDFDocument.h"
#include "host/system/HostServices.h"
#include "settings/ExportRange.h"
#include "settings/PDFVersion.h"

namespace pympdf {

std::shared_ptr<IPDFEngine> IPDFEngine::GetInstance() { return std::make_shared<WPDFEngine>(); }

WPDFEngine::WPDFEngine() : settings_(IPDFSettings::GetInstance()) {
  settings_->SetSettingsFile(u"");
  settings_->SetStyleName(u"");
}

WPDFEngine::~WPDFEngine() {
  document_.reset();
  // Each service is shut down once for every start this engine made: the
  // services are counted for the whole process, so a shut-down this engine
  // did not start for would stop them under another engine.
  for (; fontStarts_ > 0; --fontStarts_) WugShutdownFontManager();
  for (; interprocessStarts_ > 0; --interprocessStarts_) DwoShutdown(false);
  for (; deviceStarts_ > 0; --deviceStarts_) UDIShutdown();
}

bool WPDFEngine::Initialize() {
  const bool fonts = WugInitFontManager(false, false) != 0;
  const bool interprocess = DwoInitialize(false) != 0;
  const bool device = UDIInitialize(1) != 0;
  fontStarts_ += fonts ? 1 : 0;
  interprocessStarts_ += interprocess ? 1 : 0;
  deviceStarts_ += device ? 1 : 0;
  return fonts && interprocess && device;
}

void WPDFEngine::SetHostCallbacks(WPDFHostCallbacks* callbacks) {
  // Setting the block already held must not free it under the host.
  if (callbacks == hostCallbacks_.get()) return;
  // The running export keeps the block it started with: a host callback
  // that replaces it must not free it under the run.
  if (exporting_) retiredHostCallbacks_.push_back(std::move(hostCallbacks_));
  hostCallbacks_.reset(callbacks);
}

std::shared_ptr<IPDFAppDocument> WPDFEngine::CreateAppDocument() {
  auto document = std::make_shared<WPDFAppDocument>();
  appDocuments_.push_back(document);
  return document;
}

bool WPDFEngine::Export(IPDFProgress* progress) {
  // A host callback of the running export that asks for another one would
  // delete the document writer under the run; it is refused and changes
  // nothing.
  if (exporting_) return false;
  exporting_ = true;
  struct Running {
    bool& exporting;
    ~Running() { exporting = false; }
  } running{exporting_};

  if (IsPDFXOrPDFA(PDFVersionOf(*settings_))) settings_->SetEmbedColorProfile(false);
  const std::shared_ptr<IPDFAppDocument> first =
      appDocuments_.empty() ? nullptr : appDocuments_.front();
  // A range with nothing to name falls back to the whole first document.
  const ExportRange range = ExportRangeOf(*settings_);
  if ((range == ExportRange::kSelectedPages && (!first || first->GetSelectedPageCount() == 0)) ||
      (range == ExportRange::kPageList && settings_->GetPageList().empty()))
    settings_->SetExportRange(static_cast<int32_t>(ExportRange::kFirstDocument));
  settings_->Normalize();

  document_.reset();
  // The last run's writer, which used them, is gone.
  retiredHostCallbacks_.clear();
  // Without a document to export there is nothing to write.
  if (!first) return false;
  document_ = std::make_unique<WPDFDocument>(*this, progress);
  if (first->GetHost() != nullptr) {
    settings_->SetDocumentColorContext(first->GetColorContext());
    document_->colorContext = first->GetColorContext();
  }
  try {
    const bool result = document_->Export();
    return result || document_->cancelled;
  } catch (...) {
    document_.reset();
    throw;
  }
}

}  // namespace pympdf
