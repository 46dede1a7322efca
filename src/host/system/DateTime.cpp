#include "host/system/DateTime.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <mutex>

namespace pympdf::ZuvUtils {

namespace {

// The test clock is shared by every thread; a thread takes a reference to
// the clock in force, so a test may replace it while exports run elsewhere.
std::mutex overrideMutex;
std::shared_ptr<const DateTime::TestClock> overrideClock;

std::shared_ptr<const DateTime::TestClock> Override() {
  std::lock_guard lock(overrideMutex);
  return overrideClock;
}

SystemTime FromTm(const std::tm& tm, int milliseconds) {
  SystemTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.dayOfWeek = tm.tm_wday;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.milliseconds = milliseconds;
  return t;
}

std::time_t ToTimeT(const SystemTime& utc) {
  std::tm tm{};
  tm.tm_year = utc.year - 1900;
  tm.tm_mon = utc.month - 1;
  tm.tm_mday = utc.day;
  tm.tm_hour = utc.hour;
  tm.tm_min = utc.minute;
  tm.tm_sec = utc.second;
  return ::timegm(&tm);
}

}  // namespace

SystemTime DateTime::GetSystemTime() {
  if (const auto clock = Override()) return clock->now();
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  ::gmtime_r(&seconds, &tm);
  return FromTm(tm, static_cast<int>(ms));
}

SystemTime DateTime::FromUnixSeconds(int64_t seconds) {
  const std::time_t value = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (::gmtime_r(&value, &tm) == nullptr) return {};
  return FromTm(tm, 0);
}

SystemTime DateTime::SystemTimeToLocalTime(const SystemTime& utc) {
  std::time_t seconds = ToTimeT(utc);
  std::tm tm{};
  if (const auto clock = Override()) {
    seconds -= static_cast<std::time_t>(clock->biasMinutes) * 60;
    ::gmtime_r(&seconds, &tm);
  } else {
    ::localtime_r(&seconds, &tm);
  }
  return FromTm(tm, utc.milliseconds);
}

int DateTime::GetTimeZoneBias(const SystemTime& utc) {
  if (const auto clock = Override()) return clock->biasMinutes;
  const std::time_t seconds = ToTimeT(utc);
  std::tm tm{};
  ::localtime_r(&seconds, &tm);
  return static_cast<int>(-tm.tm_gmtoff / 60);
}

void DateTime::SetClockForTesting(std::function<SystemTime()> now, int biasMinutes) {
  auto replacement =
      now ? std::make_shared<const TestClock>(TestClock{std::move(now), biasMinutes}) : nullptr;
  std::lock_guard lock(overrideMutex);
  overrideClock = std::move(replacement);
}

}  // namespace pympdf::ZuvUtils
