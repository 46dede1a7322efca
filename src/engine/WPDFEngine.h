#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pympdf/IPDFEngine.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf {

class WPDFDocument;

class WPDFEngine final : public IPDFEngine {
 public:
  WPDFEngine();
  ~WPDFEngine() override;

  bool Initialize() override;
  void SetHost(void* host) override { host_ = host; }
  void SetHostValue(uint32_t value) override { hostValue_ = value; }
  void SetDrawPageCallback(DrawPageCallback callback) override { drawPageCallback_ = callback; }
  void SetDrawThumbnailCallback(DrawThumbnailCallback callback) override {
    drawThumbnailCallback_ = callback;
  }
  void SetCountPageWorkCallback(CountPageWorkCallback callback) override {
    countPageWorkCallback_ = callback;
  }
  void SetHostCallbacks(WPDFHostCallbacks* callbacks) override;
  void SetCallbackContext(void* context) override { callbackContext_ = context; }
  std::u16string GetTitle() override { return title_; }
  void SetTitle(const char16_t* title) override { title_ = title ? title : u""; }
  std::u16string GetCreator() override { return creator_; }
  void SetCreator(const char16_t* creator) override { creator_ = creator ? creator : u""; }
  std::shared_ptr<IPDFAppDocument> CreateAppDocument() override;
  std::shared_ptr<IPDFSettings> GetSettings() override { return settings_; }
  bool Export(IPDFProgress* progress) override;

  // What the document writer reads of the engine.
  void* Host() const { return host_; }
  WPDFHostCallbacks* HostCallbacks() const { return hostCallbacks_.get(); }
  void* CallbackContext() const { return callbackContext_; }
  DrawPageCallback GetDrawPageCallback() const { return drawPageCallback_; }
  DrawThumbnailCallback GetDrawThumbnailCallback() const { return drawThumbnailCallback_; }
  CountPageWorkCallback GetCountPageWorkCallback() const { return countPageWorkCallback_; }
  const std::vector<std::shared_ptr<IPDFAppDocument>>& AppDocuments() const {
    return appDocuments_;
  }
  WPDFDocument* LastDocument() const { return document_.get(); }
  // The settings without a new reference: writers read them per shape.
  IPDFSettings* SettingsObject() const { return settings_.get(); }

 private:
  void* host_ = nullptr;
  std::u16string creator_;
  std::unique_ptr<WPDFHostCallbacks> hostCallbacks_;
  std::u16string title_;
  std::unique_ptr<WPDFDocument> document_;
  uint32_t hostValue_ = 0;
  std::shared_ptr<IPDFSettings> settings_;
  void* callbackContext_ = nullptr;
  std::vector<std::shared_ptr<IPDFAppDocument>> appDocuments_;
  DrawPageCallback drawPageCallback_ = nullptr;
  DrawThumbnailCallback drawThumbnailCallback_ = nullptr;
  CountPageWorkCallback countPageWorkCallback_ = nullptr;
  // While an export runs, host callbacks may call back into the engine.
  bool exporting_ = false;
  // Host-callback blocks replaced during an export, kept for the document
  // writer that still uses the one it started with.
  std::vector<std::unique_ptr<WPDFHostCallbacks>> retiredHostCallbacks_;
  // The host services this engine started, to be shut down with it.
  int fontStarts_ = 0;
  int interprocessStarts_ = 0;
  int deviceStarts_ = 0;
};

}  // namespace pympdf
