// Cancelling an export while the host draws: the run ends as a success for
// the host, no file appears, and the port refuses further drawing.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/WPDFDocument.h"
#include "engine/WPDFEngine.h"
#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"

namespace pympdf {
namespace {

constexpr int32_t kUnitsPerPage = 4;

// Each page yields once per unit of work it was counted for, drawing a
// square after every yield; answers is what the square's drawing answered.
void DrawYielding(void* portHandle, std::vector<int32_t>& answers) {
  PortDriver port(portHandle);
  const RUV_FILL gray = RUV_FILL::Uniform(CLR_COLORSPEC::MakeGRAY(128));
  DISPATTRIB attributes;
  attributes.fill = &gray;
  PymCrv::PolycurveT square;
  square.Rectangle({-100000, 100000, 100000, -100000});
  for (int i = 0; i < kUnitsPerPage; ++i) {
    port.Yield();
    answers.push_back(port.DrawPolycurve(attributes, square));
  }
}

TEST(CancelExport, CancelAtAnyProgressCallLeavesNoFile) {
  for (int cancelAt : {1, 2, 5, 8, 12}) {
    testing::ExportFixture fixture;
    fixture.AddDocument({testing::kLetter, testing::kLetter, testing::kLetter});
    fixture.calls.workPerPage = kUnitsPerPage;
    std::vector<int32_t> answers;
    fixture.calls.drawPage = [&](void* port, int32_t) { DrawYielding(port, answers); };
    testing::RecordingProgress progress(cancelAt);
    EXPECT_TRUE(fixture.Export(&progress)) << "cancel at " << cancelAt;
    EXPECT_TRUE(std::filesystem::is_empty(fixture.dir.path()))
        << "neither the output nor its temporary sibling remains; cancel at " << cancelAt;
    // Drawing stops with the yield that cancelled, and no later page is drawn.
    ASSERT_EQ(answers.size(),
              static_cast<size_t>((cancelAt + kUnitsPerPage - 1) / kUnitsPerPage * kUnitsPerPage))
        << "cancel at " << cancelAt;
    for (size_t i = 0; i < answers.size(); ++i)
      EXPECT_EQ(answers[i],
                i + 1 < static_cast<size_t>(cancelAt) ? PortResult::kDone : PortResult::kFailed)
          << "cancel at " << cancelAt << ", drawing " << i;
  }
}

TEST(CancelExport, ProgressRisesWithTheHostsWork) {
  testing::ExportFixture fixture;
  fixture.AddDocument({testing::kLetter, testing::kLetter, testing::kLetter});
  fixture.calls.workPerPage = kUnitsPerPage;
  std::vector<int32_t> answers;
  fixture.calls.drawPage = [&](void* port, int32_t) { DrawYielding(port, answers); };
  testing::RecordingProgress progress;
  ASSERT_TRUE(fixture.Export(&progress));
  EXPECT_TRUE(testing::QpdfCheckClean(fixture.output()));
  ASSERT_EQ(progress.percents.size(), 12u);
  EXPECT_EQ(progress.percents.front(), 8);
  EXPECT_EQ(progress.percents[5], 50);
  EXPECT_EQ(progress.percents.back(), 100);
}

// A host that reports tens of millions of work units: the percentage is
// computed without overflowing (UBSan aborts otherwise).
TEST(CancelExport, PercentOfMillionsOfWorkUnits) {
  testing::RecordingProgress progress;
  testing::SettingsHome home;
  WPDFEngine engine;
  WPDFDocument document(engine, &progress);
  document.progressTotal = 60'000'000;
  for (const int64_t step : {int64_t{30'000'000}, int64_t{60'000'000}, int64_t{INT32_MAX} + 1}) {
    document.progressStep = step;
    document.ReportProgress();
  }
  EXPECT_EQ(progress.percents, (std::vector<int32_t>{50, 100, 100}));
}

}  // namespace
}  // namespace pympdf
