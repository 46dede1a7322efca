#pragma once
// A small context for objects and content streams under test, in place of
// the document writer: numbers from 1, cross-reference entries recorded as
// given, the linearized writer's list of objects, the optional-content
// groups, and encryption, the document's resources, the page being drawn
// and the fill rule as a test sets them. Its settings are the settings
// object's defaults, except that the output is binary, so that content
// streams hold their operators as written, and that colours keep their
// models and device spaces. The host document's colour context and the
// lens in force are a test's to set.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "fonts/WPDFTextLayout.h"
#include "graphics/WPDFContentContext.h"
#include "host/config/AppPrefManager.h"
#include "pdf/document/WPDFOptionalContent.h"
#include "pdf/document/WPDFResources.h"
#include "pdf/file/WPDFTempFilePool.h"
#include "pdf/security/WPDFEncryptor.h"
#include "pympdf/DevicePort.h"
#include "pympdf/IPDFSettings.h"

namespace pympdf::testing {

class TestContext : public WPDFContentContext {
 public:
  struct XrefEntry {
    uint32_t offset = 0;
    int32_t generation = 0;
    bool free = false;
    bool operator==(const XrefEntry&) const = default;
  };

  TestContext();
  ~TestContext() override;

  uint32_t NextObjectNumber() override { return ++lastObjectNumber; }
  void SetXrefEntry(int32_t number, uint32_t offset, int32_t generation, bool free) override {
    xrefEntries[number] = {offset, generation, free};
  }
  const IPDFSettings& Settings() const override { return *settings; }
  bool IsEncrypting() const override { return encrypting; }
  WPDFEncryptor* SecurityHandler() const override { return securityHandler.get(); }
  uint32_t LinearizationPart() const override { return linearizationPart; }
  void FileObject(WPDFObject* object) override { allObjects.push_back(object); }
  void UnfileObject(WPDFObject* object) override { std::erase(allObjects, object); }
  void EndSharedObjectGroup() override { ++sharedGroupsEnded; }
  WPDFResources* DocumentResources() const override { return documentResources.get(); }
  WPDFTempFilePool& TempFiles() override { return tempFiles; }
  WPDFOptionalContent& OptionalContent() override { return optionalContent; }
  WPDFPage* CurrentPage() const override { return currentPage; }
  int32_t FillMode() const override { return fillMode; }
  const ColorSystem::ColorContext& DocumentColorContext() const override {
    return documentColorContext;
  }
  const WPDFLensState& LensState() const override { return lens; }
  void PushLensState(const WPDFLensState& state) override {
    lensStack.push_back(lens);
    lens = state;
  }
  void PopLensState() override {
    if (lensStack.empty()) return;
    lens = lensStack.back();
    lensStack.pop_back();
  }
  void SetObjectColors(int32_t objectColors) override { settings->SetObjectColors(objectColors); }

  std::shared_ptr<IPDFSettings> settings;
  uint32_t lastObjectNumber = 0;
  std::map<int32_t, XrefEntry> xrefEntries;
  // Before what it lists, which leaves it when deleted.
  std::vector<WPDFObject*> allObjects;
  uint32_t linearizationPart = 0;
  int sharedGroupsEnded = 0;
  bool encrypting = false;
  std::unique_ptr<WPDFEncryptor> securityHandler;
  WPDFTempFilePool tempFiles;
  std::unique_ptr<WPDFResources> documentResources;
  WPDFPage* currentPage = nullptr;
  int32_t fillMode = kFillModeNonzero;  // what a port starts with
  ColorSystem::ColorContext documentColorContext;
  WPDFLensState lens;
  std::vector<WPDFLensState> lensStack;
  // For the content streams a test makes current.
  WPDFTextLayout textLayout;
  CAppPrefObject layerPrintWhenVisible{"PDF Export/LayerPrintWhenVisible", true};
  // Last, so that its groups go before everything they refer to.
  WPDFOptionalContent optionalContent{layerPrintWhenVisible};
};

}  // namespace pympdf::testing
