#include "support/TestContext.h"

#include "support/SettingsTestSupport.h"

namespace pympdf::testing {

namespace {

std::shared_ptr<IPDFSettings> TestDefaults() {
  // A new settings object makes its configuration folder: a private one,
  // never the user's.
  SettingsHome home;
  std::shared_ptr<IPDFSettings> settings = IPDFSettings::GetInstance();
  settings->SetPortability(1);
  // Colours as given, in their device spaces: what a test of the colour
  // operators turns on, it asks for.
  settings->SetObjectColors(3);
  settings->SetEmbedColorProfile(false);
  return settings;
}

}  // namespace

TestContext::TestContext() : settings(TestDefaults()) {}

TestContext::~TestContext() = default;

}  // namespace pympdf::testing
