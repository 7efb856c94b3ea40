// The clock texts of the report heading.
#include <cstdio>

#include "console/console.h"
#include "support/time/local_time.h"

namespace mirqa::console {
namespace {

std::string TwoDigits(int value) {
  char buffer[4];
  std::snprintf(buffer, sizeof buffer, "%02d", value % 100);
  return buffer;
}

}  // namespace

std::string Console::DateText() {
  const LocalTime now = clock_ ? clock_->Now() : support::SystemLocalTime();
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d", now.year % 10000);
  return TwoDigits(now.month) + "-" + TwoDigits(now.day) + "-" + buffer;
}

// Rounded to the nearest second; past 23:59:59.50 the hours start again at
// 00 (the date is read separately and is not advanced).
std::string Console::TimeText() {
  const LocalTime now = clock_ ? clock_->Now() : support::SystemLocalTime();
  int seconds = (now.hour * 60 + now.minute) * 60 + now.second + (now.hundredths >= 50 ? 1 : 0);
  seconds %= 24 * 60 * 60;
  return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

}  // namespace mirqa::console
