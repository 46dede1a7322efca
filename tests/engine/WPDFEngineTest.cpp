#include "engine/WPDFEngine.h"

#include <gtest/gtest.h>

#include <functional>

#include "host/system/HostServices.h"
#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"

namespace pympdf {
namespace {

using testing::ExportFixture;
using testing::SettingsHome;

TEST(WPDFEngine, EveryInstanceIsIndependent) {
  SettingsHome home;
  auto a = IPDFEngine::GetInstance();
  auto b = IPDFEngine::GetInstance();
  ASSERT_NE(a, b);
  EXPECT_NE(a->GetSettings(), b->GetSettings());
  a->SetTitle(u"A");
  EXPECT_EQ(b->GetTitle(), u"");
  EXPECT_EQ(a->GetSettings(), a->GetSettings());
}

TEST(WPDFEngine, InitializeIsTheAndOfTheThreeStartUps) {
  SettingsHome home;
  host::ServiceCounter* services[] = {&host::FontManagerService(), &host::InterprocessService(),
                                      &host::DeviceLayerService()};
  for (host::ServiceCounter* failing : services) {
    const int before[] = {services[0]->Count(), services[1]->Count(), services[2]->Count()};
    {
      WPDFEngine engine;
      failing->FailStartsForTesting(true);
      EXPECT_FALSE(engine.Initialize());
      failing->FailStartsForTesting(false);
      // All three were asked, whatever the earlier ones answered.
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(services[i]->Count(), before[i] + (services[i] == failing ? 0 : 1));
    }
  }
  const int running = services[0]->Count();
  {
    WPDFEngine engine;
    EXPECT_TRUE(engine.Initialize());
    EXPECT_EQ(services[0]->Count(), running + 1);
  }
  EXPECT_EQ(services[0]->Count(), running);
  // An engine that never initialised shuts nothing down under another one.
  {
    WPDFEngine started;
    ASSERT_TRUE(started.Initialize());
    { WPDFEngine idle; }
    for (host::ServiceCounter* service : services) EXPECT_GE(service->Count(), 1);
  }
  EXPECT_EQ(services[0]->Count(), running);
}

TEST(WPDFEngine, SecondHostCallbackBlockReplacesTheFirst) {
  SettingsHome home;
  WPDFEngine engine;
  auto* first = new WPDFHostCallbacks{};
  engine.SetHostCallbacks(first);
  engine.SetHostCallbacks(first);  // the same block again: kept
  EXPECT_EQ(engine.HostCallbacks(), first);
  auto* second = new WPDFHostCallbacks{};
  engine.SetHostCallbacks(second);  // the first is released (the sanitizers see a leak)
  EXPECT_EQ(engine.HostCallbacks(), second);
}

TEST(WPDFEngine, ExportAdjustsTheSettings) {
  struct Case {
    int version, range;
    const char16_t* list;
    bool selection;
    int expectedRange;
    bool expectedProfile;
  };
  const Case cases[] = {
      {0, 4, u"", false, 0, true},  // selected pages without a selection
      {0, 4, u"", true, 4, true},  // with a selection
      {0, 3, u"", false, 0, true},  // a page list that is empty
      {0, 3, u"2", false, 3, true},  {3, 0, u"", false, 0, false},  // PDF/X-1a
      {5, 0, u"", false, 0, false},  // PDF/A-1b
      {11, 0, u"", false, 0, false},  // PDF/X-4
  };
  for (const Case& c : cases) {
    ExportFixture fixture;
    auto document = fixture.AddDocument({testing::kLetter, testing::kLetter});
    if (c.selection) document->SetSelectedPages({1});
    fixture.settings().SetPDFVersion(c.version);
    fixture.settings().SetEmbedColorProfile(true);
    fixture.settings().SetExportRange(c.range);
    fixture.settings().SetPageList(c.list);
    fixture.Export();
    EXPECT_EQ(fixture.settings().GetExportRange(), c.expectedRange) << c.version << " " << c.range;
    EXPECT_EQ(fixture.settings().GetEmbedColorProfile(), c.expectedProfile) << c.version;
  }
}

// Draw-page callbacks that call back into the engine while its export runs:
// another export is refused and changes nothing, and what the host adds or
// replaces frees nothing the run still uses (ASan reports it otherwise).
TEST(WPDFEngine, CallbacksThatReenterTheRunningExport) {
  struct Case {
    const char* name;
    int range;
    std::function<bool(ExportFixture&, void* port)> reenter;  // false: it changed something
  };
  const Case cases[] = {
      {"another export", 0,
       [](ExportFixture& f, void*) {
         // An export that ran would turn range 4 without a selection into 0.
         f.settings().SetExportRange(4);
         const bool refused = !f.Export();
         return refused && f.settings().GetExportRange() == 4;
       }},
      {"a new application document", 1,
       [](ExportFixture& f, void*) { return f.engine->CreateAppDocument() != nullptr; }},
      {"a new host-callback block", 0,
       [](ExportFixture& f, void* port) {
         f.engine->SetHostCallbacks(new WPDFHostCallbacks{});
         return PortDriver(port).HostCallback1(nullptr) == 0;
       }},
  };
  for (const Case& c : cases) {
    ExportFixture fixture;
    fixture.AddDocument({testing::kLetter, testing::kLetter});
    fixture.settings().SetExportRange(c.range);
    std::vector<bool> answers;
    bool inside = false;  // an export that was not refused draws too: re-enter once
    fixture.calls.drawPage = [&](void* port, int32_t) {
      if (inside) return;
      inside = true;
      answers.push_back(c.reenter(fixture, port));
      inside = false;
    };
    ASSERT_TRUE(fixture.Export()) << c.name;
    EXPECT_EQ(answers, std::vector<bool>(2, true)) << c.name;
    EXPECT_TRUE(testing::QpdfCheckClean(fixture.output())) << c.name;
    EXPECT_EQ(fixture.PdfInfoPageCount(), 2) << c.name;
  }
}

TEST(WPDFEngine, ExportWithoutApplicationDocumentFails) {
  ExportFixture fixture;
  EXPECT_FALSE(fixture.Export());
  EXPECT_FALSE(std::filesystem::exists(fixture.output()));
}

}  // namespace
}  // namespace pympdf
