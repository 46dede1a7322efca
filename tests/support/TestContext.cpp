#include "support/TestContext.h"

#include "support/SettingsTestSupport.h"

namespace pympdf::testing {

namespace {

std::shared_ptr<IPDFSettings> BinaryOutputDefaults() {
  // A new settings object makes its configuration folder: a private one,
  // never the user's.
  SettingsHome home;
  std::shared_ptr<IPDFSettings> settings = IPDFSettings::GetInstance();
  settings->SetPortability(1);
  return settings;
}

}  // namespace

TestContext::TestContext() : settings(BinaryOutputDefaults()) {}

TestContext::~TestContext() = default;

}  // namespace pympdf::testing
