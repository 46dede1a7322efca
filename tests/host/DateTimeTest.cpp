// The long date and time of the printer's marks in the user's LC_TIME.

#include "host/system/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/text/ZuvString.h"

namespace pympdf {
namespace {

using ZuvUtils::DateTime;
using ZuvUtils::SystemTime;

TEST(DateTime, LongDateAndTimeInTheUsersLocale) {
  const char* saved = std::getenv("LC_ALL");
  const std::string kept = saved != nullptr ? saved : "";
  // Tuesday, 3 March 2026, 14:05:09.
  const SystemTime time{2026, 3, 2, 3, 14, 5, 9, 0};
  struct Case {
    const char* locale;
    const char16_t* text;
  };
  const Case cases[] = {
      {"C", u"Tuesday 3 March 2026 14:05:09"},
      {"de_DE.UTF-8", u"Dienstag 3 März 2026 14:05:09"},
      // A locale the machine does not have: the C forms.
      {"xx_YY", u"Tuesday 3 March 2026 14:05:09"},
  };
  for (const Case& c : cases) {
    setenv("LC_ALL", c.locale, 1);
    EXPECT_EQ(ZuvPlatform::ToUtf8(DateTime::LongDateAndTime(time)), ZuvPlatform::ToUtf8(c.text))
        << c.locale;
  }
  // Cut to the room the marks give it, never inside a character.
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(DateTime::LongDateAndTime(time, 9), u"Tuesday 3");
  if (saved != nullptr) setenv("LC_ALL", kept.c_str(), 1);
  else unsetenv("LC_ALL");
}

}  // namespace
}  // namespace pympdf
