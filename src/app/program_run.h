// The whole program from start-up to exit, on a wired console.
#pragma once

#include <string>
#include <vector>

#include "app/storage/input_store.h"
#include "console/console.h"

namespace mirqa::app {

// Runs the program with its inputs kept in store; returns the exit status
// (0 after F7 or the end of a key script, 255 after a failure that ends
// the program).
int RunProgram(console::Console& console, InputStore& store);

// How a run ended: the exit status, and what the user should be told
// outside the screen once it is over, a line each: an error-trap reset
// ("printer: Out of paper; inputs reset to defaults"), the failure that
// ended the program, a save that failed.
struct ProgramEnd {
  int status = 0;
  std::vector<std::string> remarks;
};

// Learns where a run's inputs live once they are read: the reference stays
// valid, and shows every change the screens make, until RunProgram returns.
// The web page builds share links and exports from it while the program
// waits for a key.
class RunWatcher {
 public:
  virtual ~RunWatcher() = default;
  virtual void InputsAt(const engine::StoredInputs& live) = 0;
};

int RunProgram(console::Console& console, InputStore& store, RunWatcher* watcher);

ProgramEnd RunProgramToEnd(console::Console& console, InputStore& store, RunWatcher* watcher = nullptr);

// The same, with end kept up to date while the run goes on: a remark is in
// it as soon as it is made, and the status of a failure that ends the
// program before its last key wait. A run ended from outside, where it
// stands (a used-up key script), so still reports what it said.
void RunProgramInto(console::Console& console, InputStore& store, ProgramEnd& end, RunWatcher* watcher = nullptr);

}  // namespace mirqa::app
