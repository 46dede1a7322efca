#pragma once
// Wall-clock time as the host's date-time type gives it. Tests replace the
// clock through SetClockForTesting so that dates and file identifiers can be
// fixed; nothing else may use that seam.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace pympdf::ZuvUtils {

struct SystemTime {
  int year = 0;
  int month = 0;  // 1..12
  int dayOfWeek = 0;  // 0 Sunday
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int milliseconds = 0;
  bool operator==(const SystemTime&) const = default;
};

class DateTime {
 public:
  // Universal time.
  static SystemTime GetSystemTime();
  // The universal calendar time of seconds since 1970 (a file's time).
  static SystemTime FromUnixSeconds(int64_t seconds);
  // Converts universal time to the local time of the machine's time zone.
  static SystemTime SystemTimeToLocalTime(const SystemTime& utc);
  // Minutes to add to local time to get universal time (west positive), as
  // in effect at the given universal time.
  static int GetTimeZoneBias(const SystemTime& utc);

  // The local time as the user's LC_TIME writes a long date (weekday, day,
  // month name and year) and a time, at most maxLength characters; the C
  // locale's forms when the user's cannot be loaded.
  static std::u16string LongDateAndTime(const SystemTime& local, size_t maxLength = 100);

  struct TestClock {
    std::function<SystemTime()> now;
    int biasMinutes = 0;  // local = utc - bias
  };
  // Replaces the clock and the time zone until called with no clock.
  static void SetClockForTesting(std::function<SystemTime()> now, int biasMinutes = 0);
  static void ResetClockForTesting() { SetClockForTesting(nullptr); }
};

}  // namespace pympdf::ZuvUtils
