// Text dumps of the console's state: what the headless runner writes with
// --screen-text and --screen-colours, and what the tests compare.
#pragma once

#include <string>

#include "console/console.h"

namespace mirqa::console {

// 30 lines of 80 characters, each ended by "\n": the CP437 character last
// written to each cell, as UTF-8; a space where nothing is written.
std::string ScreenText(const Console& console);

// 30 lines of 80 characters: each cell's foreground attribute as one hex
// digit, "." where nothing is written.
std::string ScreenColours(const Console& console);

// One row of ScreenText without its line end, as UTF-8 (row 1..30).
std::string RowText(const Console& console, int row);

}  // namespace mirqa::console
