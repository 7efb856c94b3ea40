// The machine's local time, as the report heading and screenshot names
// show it.
#pragma once

#include "console/console.h"

namespace mirqa::console {

LocalTime SystemLocalTime();

}  // namespace mirqa::console
