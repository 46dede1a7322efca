/*
 * Reads the clock, converts between universal and local time, and writes a date as text. Calendar
 * fields pass through std::tm and time_t so that the C library does the calendar arithmetic. When
 * a test clock is set, it replaces both the system clock and the machine's time zone. Each call
 * takes the test clock once and uses that one throughout.
 */
#include "host/system/DateTime.h"

#include <locale.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>

#include "host/text/ZuvString.h"

namespace pympdf::ZuvUtils {

namespace {

// The test clock is shared by every thread; a thread takes a reference to
// the clock in force, so a test may replace it while exports run elsewhere.
std::mutex overrideMutex;
std::shared_ptr<const DateTime::TestClock> overrideClock;

// The returned copy keeps the clock alive after the lock is released, even if another thread
// replaces it meanwhile.
std::shared_ptr<const DateTime::TestClock> Override() {
  std::lock_guard lock(overrideMutex);
  return overrideClock;
}

SystemTime FromTm(const std::tm& tm, int milliseconds) {
  SystemTime t;
  // std::tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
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

std::tm ToTm(const SystemTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_wday = t.dayOfWeek;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  // A negative value says that it is unknown whether summer time applies.
  tm.tm_isdst = -1;
  return tm;
}

std::time_t ToTimeT(const SystemTime& utc) {
  std::tm tm = ToTm(utc);
  // timegm reads the fields as universal time, where mktime would apply the local zone.
  // Milliseconds are lost here, so SystemTimeToLocalTime carries them over itself.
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
  // A year too large for std::tm makes gmtime_r fail; the result then has every field 0, including
  // month and day.
  if (::gmtime_r(&value, &tm) == nullptr) return {};
  return FromTm(tm, 0);
}

SystemTime DateTime::SystemTimeToLocalTime(const SystemTime& utc) {
  std::time_t seconds = ToTimeT(utc);
  std::tm tm{};
  if (const auto clock = Override()) {
    // The bias is subtracted: -60 adds 3600 seconds, so 12:00 universal becomes 13:00 local.
    // gmtime_r then splits the shifted time without applying the machine's zone.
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
  // tm_gmtoff is in seconds east of Greenwich, the bias in minutes west: 3600 gives -60 and -18000
  // gives 300.
  return static_cast<int>(-tm.tm_gmtoff / 60);
}

void DateTime::SetClockForTesting(std::function<SystemTime()> now, int biasMinutes) {
  auto replacement =
      now ? std::make_shared<const TestClock>(TestClock{std::move(now), biasMinutes}) : nullptr;
  // The new clock is built before the lock is taken, so only the exchange happens under it.
  std::lock_guard lock(overrideMutex);
  overrideClock = std::move(replacement);
}

std::u16string DateTime::LongDateAndTime(const SystemTime& local, size_t maxLength) {
  const std::tm fields = ToTm(local);
  // The user's time names in UTF-8, whatever the codeset of the locale.
  const char* user = std::getenv("LC_ALL");
  // LC_ALL goes before LC_TIME and LC_TIME before LANG; an empty variable counts as unset.
  if (user == nullptr || *user == '\0') user = std::getenv("LC_TIME");
  if (user == nullptr || *user == '\0') user = std::getenv("LANG");
  locale_t locale = (locale_t)0;
  if (user != nullptr && *user != '\0') {
    std::string name(user);
    // Codeset and modifier are cut off, so de_DE.ISO-8859-1@euro becomes de_DE and is loaded as
    // de_DE.UTF-8.
    name = name.substr(0, name.find_first_of(".@"));
    // A locale object of its own leaves the process-wide locale, which other threads may be using,
    // unchanged.
    locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, (name + ".UTF-8").c_str(), (locale_t)0);
  }
  if (locale == (locale_t)0) locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C", (locale_t)0);
  char text[256] = {};
  // A length of 0, from a missing locale or a text too long for the buffer, gives an empty string.
  const size_t length =
      locale != (locale_t)0 ? strftime_l(text, sizeof text, "%A %e %B %Y %X", &fields, locale) : 0;
  if (locale != (locale_t)0) freelocale(locale);
  std::u16string written = ZuvPlatform::FromUtf8(std::string_view(text, length));
  // "%e" pads a day below 10 with a blank.
  for (size_t at = written.find(u"  "); at != std::u16string::npos; at = written.find(u"  "))
    written.erase(at, 1);
  if (written.size() > maxLength) {
    written.resize(maxLength);
    // Half a surrogate pair is no character.
    if (!written.empty() && written.back() >= 0xD800 && written.back() < 0xDC00) written.pop_back();
  }
  return written;
}

}  // namespace pympdf::ZuvUtils
