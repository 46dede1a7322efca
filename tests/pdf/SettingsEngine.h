#pragma once
// The least engine that hands a real settings object to a document writer,
// for tests of writers that read the settings, in a private configuration
// folder.

#include <memory>

#include "engine/WPDFDocument.h"
#include "pympdf/IPDFEngine.h"
#include "pympdf/IPDFSettings.h"
#include "support/SettingsTestSupport.h"

namespace pympdf::testing {

class SettingsEngine : public IPDFEngine {
 public:
  SettingsEngine() : settings_(IPDFSettings::GetInstance()) {}
  bool Initialize() override { return true; }
  void SetHost(void*) override {}
  void SetHostValue(uint32_t) override {}
  void SetDrawPageCallback(DrawPageCallback) override {}
  void SetDrawThumbnailCallback(DrawThumbnailCallback) override {}
  void SetCountPageWorkCallback(CountPageWorkCallback) override {}
  void SetHostCallbacks(WPDFHostCallbacks* callbacks) override { delete callbacks; }
  void SetCallbackContext(void*) override {}
  std::u16string GetTitle() override { return {}; }
  void SetTitle(const char16_t*) override {}
  std::u16string GetCreator() override { return {}; }
  void SetCreator(const char16_t*) override {}
  std::shared_ptr<IPDFAppDocument> CreateAppDocument() override { return nullptr; }
  std::shared_ptr<IPDFSettings> GetSettings() override { return settings_; }
  bool Export(IPDFProgress*) override { return false; }

 private:
  std::shared_ptr<IPDFSettings> settings_;
};

// A document writer whose settings come from a fresh settings object.
struct SettingsDocument {
  SettingsDocument() { document.engine = &engine; }
  IPDFSettings& settings() { return *engine.GetSettings(); }

  SettingsHome home;  // before the settings, whose construction reads the INI file
  SettingsEngine engine;
  WPDFDocument document;
};

}  // namespace pympdf::testing
