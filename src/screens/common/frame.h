// The frame that the main and the microstrip screen share: a key bar on
// row 30 and a rule on row 29, with the text window above them.
#pragma once

#include <string_view>

#include "console/console.h"

namespace mirqa::screens {

// Draws the key bar (title colour) and the rule (highlight colour) on an
// empty screen and leaves the text window at rows 1..28, so that nothing a
// screen prints or scrolls reaches them. The highlight colour stays current.
void DrawKeyBarAndRule(console::Console& console, std::string_view keyBar);

}  // namespace mirqa::screens
