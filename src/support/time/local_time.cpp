#include "support/time/local_time.h"

#include <ctime>

namespace mirqa::support {

// Straight from the C clock: seconds and nanoseconds in one reading.
// (The C++ clock's reading can throw, which would bring the whole
// system-error machinery and its message table into the browser build
// for a call that does not fail.)
LocalTime SystemLocalTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                   local.tm_min,         local.tm_sec,     static_cast<int>(now.tv_nsec / 10'000'000 % 100)};
}

}  // namespace mirqa::support
