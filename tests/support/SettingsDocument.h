#pragma once
// A document writer with a real engine and settings object, in a private
// configuration folder, for tests of writers that read the settings.

#include "engine/WPDFDocument.h"
#include "engine/WPDFEngine.h"
#include "pympdf/IPDFSettings.h"
#include "support/SettingsTestSupport.h"

namespace pympdf::testing {

struct SettingsDocument {
  IPDFSettings& settings() { return *engine.GetSettings(); }

  SettingsHome home;  // before the settings, whose construction reads the INI file
  WPDFEngine engine;
  WPDFDocument document{engine, nullptr};
};

}  // namespace pympdf::testing
