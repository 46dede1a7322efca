// Engines on different threads are independent: exports running at the same
// time write exactly the files each writes alone, and every file reads
// clean. Each export runs a whole engine life on its thread (creation,
// host services, callbacks, export, destruction), the way a host with one
// engine per thread does. scripts/test.sh also runs these under
// ThreadSanitizer, which sees the races that do not happen to corrupt a
// file in one run.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "host/system/DateTime.h"
#include "host/system/HostServices.h"
#include "host/system/RandomBytes.h"
#include "pympdf/PortDriver.h"
#include "support/ExportFixture.h"

namespace pympdf {
namespace {

using testing::FakeHostDocument;
using testing::HostCalls;
using testing::kLetter;

constexpr int32_t kInch = 254000;

// Documents that differ in everything an export formats: page count and
// shapes, fill rule (the paint operators), compression and ASCII stage,
// encryption.
struct Job {
  const char* name;
  int pages;
  int shapesPerPage;
  bool evenOdd;
  bool compress;
  int32_t portability;  // 0 ASCII85, else binary
  int32_t encryption;  // -1 none, else the mode
};

constexpr Job kJobs[] = {
    {"plain", 6, 160, false, false, 0, -1},
    {"even-odd, Flate", 4, 220, true, true, 1, -1},
    {"RC4", 5, 120, true, false, 1, 0},
    {"AES-256, Flate, ASCII85", 3, 200, false, true, 0, 3},
};

// Rectangles and curves, filled, stroked or both, some through a clip:
// every paint operator with and without a clip, positions and colours
// depending on the job, the page and the shape.
bool DrawJobPage(void* portHandle, size_t job, int32_t page, const Job& spec) {
  PortDriver port(portHandle);
  if (!port.IsOpen()) return false;
  port.SetFillMode(spec.evenOdd ? kFillModeEvenOdd : kFillModeNonzero);
  bool ok = true;
  for (int i = 0; i < spec.shapesPerPage; ++i) {
    const auto shade = static_cast<uint8_t>(
        (job * 61 + static_cast<size_t>(page) * 17 + static_cast<size_t>(i) * 7) % 256);
    const RUV_FILL fill = RUV_FILL::Uniform(CLR_COLORSPEC::MakeRGB(shade, 255 - shade, 40));
    RUV_OUTLINE pen;
    pen.width = kInch / (50 + static_cast<int32_t>(job));
    pen.color = CLR_COLORSPEC::MakeCMYK(0, shade % 100, 50, 10);
    DISPATTRIB attributes;
    if (i % 3 != 1) attributes.fill = &fill;
    if (i % 3 != 0) attributes.outline = &pen;
    const auto shift = static_cast<int32_t>(job) * 577 + page * 911;
    const int32_t x = -kInch * 3 + (i * 3187 + shift) % (6 * kInch);
    const int32_t y = -kInch * 4 + (i * 5309 + page * 131) % (8 * kInch);
    const bool clipped = i % 5 == 4;
    const tagRECT clip{x - kInch / 4, y + kInch / 4, x + kInch / 4, y - kInch / 4};
    if (clipped) ok &= port.PushClipRect(clip) == PortResult::kDone;
    PymCrv::PolycurveT curve;
    if (i % 2 == 0) {
      curve.Rectangle({x, y + kInch / 3, x + kInch / 2, y});
    } else {
      curve.MoveTo(x, y).CurveTo({x + kInch / 5, y + kInch / 3}, {x + kInch / 2, y - kInch / 3},
                                 {x + kInch, y});
      if (i % 4 == 1) curve.Close();
    }
    ok &= port.DrawPolycurve(attributes, curve) == PortResult::kDone;
    if (clipped) ok &= port.PopClip() == PortResult::kDone;
  }
  return ok;
}

// One engine's whole life on the calling thread; true when the export and
// every drawing call succeeded.
bool ExportJob(size_t index, const std::filesystem::path& output) {
  const Job& job = kJobs[index];
  FakeHostDocument host;
  HostCalls calls;
  bool drawn = true;
  calls.drawPage = [&](void* port, int32_t page) { drawn &= DrawJobPage(port, index, page, job); };
  bool exported = false;
  {
    std::shared_ptr<IPDFEngine> engine = IPDFEngine::GetInstance();
    if (!engine->Initialize()) return false;
    testing::InstallRecordingCallbacks(*engine, calls);
    testing::AddHostDocument(*engine, host,
                             std::vector<tagSIZE>(static_cast<size_t>(job.pages), kLetter));
    const std::u16string title(job.name, job.name + std::char_traits<char>::length(job.name));
    engine->SetTitle(title.c_str());
    IPDFSettings& settings = *engine->GetSettings();
    settings.SetOutputFile(testing::WidePath(output).c_str());
    settings.SetOutlines(true);
    settings.SetCompressText(job.compress);
    settings.SetPortability(job.portability);
    if (job.encryption >= 0) {
      settings.SetPDFVersion(job.encryption == 3 ? 8 : 1);
      settings.SetEncryptionType(job.encryption);
      // Only a permissions password: every reader opens the file, encrypted
      // all the same.
      settings.SetPermissionsPassword(u"owner");
    }
    exported = engine->Export(nullptr);
  }
  return exported && drawn;
}

// Dates, the file identifier and the encryption keys repeat when the clock
// and the random source are fixed, so a run alone and a run among others
// must give the same bytes.
class FixedClockAndRandom {
 public:
  FixedClockAndRandom() {
    ZuvUtils::DateTime::SetClockForTesting(
        [] { return ZuvUtils::SystemTime{2024, 5, 3, 17, 9, 30, 0, 0}; });
    ZuvUtils::RandomBytes::SetSourceForTesting([](std::span<uint8_t> out) {
      for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(i * 37 + 11);
      return true;
    });
  }
  ~FixedClockAndRandom() {
    ZuvUtils::DateTime::ResetClockForTesting();
    ZuvUtils::RandomBytes::SetSourceForTesting(nullptr);
  }
};

struct ServiceCounts {
  int fonts = host::FontManagerService().Count();
  int interprocess = host::InterprocessService().Count();
  int device = host::DeviceLayerService().Count();
  bool operator==(const ServiceCounts&) const = default;
};

TEST(ConcurrentExport, EnginesOnThreadsWriteWhatEachWritesAlone) {
  testing::SettingsHome home;
  testing::ScratchDir dir;
  FixedClockAndRandom fixed;
  const ServiceCounts before;
  constexpr size_t kCount = std::size(kJobs);
  std::vector<std::filesystem::path> outputs;
  std::vector<std::string> alone;
  for (size_t i = 0; i < kCount; ++i) {
    outputs.push_back(dir / ("job" + std::to_string(i) + ".pdf"));
    ASSERT_TRUE(ExportJob(i, outputs[i])) << kJobs[i].name;
    ASSERT_TRUE(testing::QpdfCheckClean(outputs[i])) << kJobs[i].name;
    alone.push_back(testing::ReadFileBytes(outputs[i]));
    std::filesystem::remove(outputs[i]);
  }

  constexpr int kRounds = 4;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<char> exported(kCount, 0);
    std::latch start(static_cast<std::ptrdiff_t>(kCount));
    {
      std::vector<std::jthread> threads;
      for (size_t i = 0; i < kCount; ++i) {
        threads.emplace_back([&, i] {
          start.arrive_and_wait();
          exported[i] = ExportJob(i, outputs[i]) ? 1 : 0;
        });
      }
    }
    for (size_t i = 0; i < kCount; ++i) {
      ASSERT_TRUE(exported[i]) << kJobs[i].name << ", round " << round;
      EXPECT_TRUE(testing::ReadFileBytes(outputs[i]) == alone[i])
          << kJobs[i].name << ", round " << round << ": differs from the export alone";
      EXPECT_TRUE(testing::QpdfCheckClean(outputs[i])) << kJobs[i].name << ", round " << round;
      std::filesystem::remove(outputs[i]);
    }
  }
  // Every engine shut down what it started, and nothing more.
  EXPECT_TRUE(ServiceCounts{} == before);
}

// A test may change the clock or the random source while engines on other
// threads read them: every export still succeeds and reads clean.
TEST(ConcurrentExport, ClockAndRandomSourceChangeWhileEnginesRun) {
  testing::SettingsHome home;
  testing::ScratchDir dir;
  // The two encrypting jobs: they draw random bytes for every stream.
  constexpr size_t kFirstJob = 2, kCount = 2;
  constexpr int kRounds = 3;
  const auto output = [&](size_t job, int round) {
    return dir / ("job" + std::to_string(job) + "-" + std::to_string(round) + ".pdf");
  };
  std::atomic<size_t> finished = 0;
  std::vector<char> exported(kCount, 0);
  {
    std::vector<std::jthread> threads;
    for (size_t i = 0; i < kCount; ++i) {
      threads.emplace_back([&, i] {
        bool all = true;
        for (int round = 0; round < kRounds; ++round)
          all &= ExportJob(kFirstJob + i, output(kFirstJob + i, round));
        exported[i] = all ? 1 : 0;
        ++finished;
      });
    }
    for (int second = 0; finished < kCount; second = (second + 1) % 60) {
      ZuvUtils::DateTime::SetClockForTesting(
          [second] { return ZuvUtils::SystemTime{2024, 5, 3, 17, 9, 30, second, 0}; }, second);
      ZuvUtils::RandomBytes::SetSourceForTesting([second](std::span<uint8_t> out) {
        for (uint8_t& byte : out) byte = static_cast<uint8_t>(second);
        return true;
      });
      ZuvUtils::DateTime::ResetClockForTesting();
      ZuvUtils::RandomBytes::SetSourceForTesting(nullptr);
    }
  }
  for (size_t i = 0; i < kCount; ++i) {
    const size_t job = kFirstJob + i;
    ASSERT_TRUE(exported[i]) << kJobs[job].name;
    for (int round = 0; round < kRounds; ++round)
      EXPECT_TRUE(testing::QpdfCheckClean(output(job, round))) << kJobs[job].name;
  }
}

}  // namespace
}  // namespace pympdf
