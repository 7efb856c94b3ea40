// The machine's local time, as the report heading and screenshot names
// show it.
#pragma once

namespace mirqa::support {

struct LocalTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

LocalTime SystemLocalTime();

}  // namespace mirqa::support
