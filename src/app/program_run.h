// The whole program from start-up to exit, on a wired console.
#pragma once

#include <string>

#include "console/console.h"

namespace mirqa::app {

// Runs the program in the current directory's data file; returns the exit
// status (0 after F7 or the end of a key script, 255 after a failure that
// ends the program).
int RunProgram(console::Console& console, const std::string& dataFilePath = "mirqa2.dat");

}  // namespace mirqa::app
