// What the file system tells of a file, and file times as calendar time.

#include "host/files/SystemIOFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <ctime>
#include <string>

#include "host/system/DateTime.h"
#include "support/TestFiles.h"

namespace pympdf {
namespace {

using SystemIO::File;
using testing::ScratchDir;
using testing::WidePath;

TEST(SystemIOFile, StatusGivesSizeAndTimesOfRegularFilesOnly) {
  ScratchDir dir;
  const auto path = dir / "five.txt";
  testing::WriteFileBytes(path, "12345");
  const timespec times[2] = {{1797676200, 0}, {1797676200, 0}};  // 2026-12-19 10:30:00 UTC
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

  File::Status status;
  ASSERT_TRUE(File::GetStatus(WidePath(path), status));
  EXPECT_EQ(status.size, 5u);
  EXPECT_EQ(status.lastWriteTime, 1797676200);
  // The birth time where the file system keeps one, which is now, else the
  // last-write time; never a time to come.
  EXPECT_TRUE(status.creationTime == 1797676200 || status.creationTime <= std::time(nullptr))
      << status.creationTime;
  EXPECT_GT(status.creationTime, 0);

  for (const auto& bad : {dir / "missing.txt", dir.path()})
    EXPECT_FALSE(File::GetStatus(WidePath(bad), status)) << bad;
  EXPECT_FALSE(File::GetStatus(u"", status));
}

TEST(DateTime, UnixSecondsAsUniversalCalendarTime) {
  struct Case {
    int64_t seconds;
    int year, month, day, hour, minute, second;
  };
  const Case cases[] = {
      {0, 1970, 1, 1, 0, 0, 0},
      {951868799, 2000, 2, 29, 23, 59, 59},  // a leap day's last second
      {1797676200, 2026, 12, 19, 10, 30, 0},
  };
  for (const Case& c : cases) {
    const ZuvUtils::SystemTime t = ZuvUtils::DateTime::FromUnixSeconds(c.seconds);
    EXPECT_EQ((std::array{t.year, t.month, t.day, t.hour, t.minute, t.second}),
              (std::array{c.year, c.month, c.day, c.hour, c.minute, c.second}))
        << c.seconds;
  }
}

}  // namespace
}  // namespace pympdf
