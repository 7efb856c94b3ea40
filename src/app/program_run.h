// The whole program from start-up to exit, on a wired console.
#pragma once

#include "app/storage/input_store.h"
#include "console/console.h"

namespace mirqa::app {

// Runs the program with its inputs kept in store; returns the exit status
// (0 after F7 or the end of a key script, 255 after a failure that ends
// the program).
int RunProgram(console::Console& console, InputStore& store);

}  // namespace mirqa::app
