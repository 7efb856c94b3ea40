// The whole program from start-up to exit, on a wired console.
#pragma once

#include <string>
#include <vector>

#include "app/storage/input_store.h"
#include "console/console.h"

namespace mirqa::app {

// Runs the program with its inputs kept in store; returns the exit status
// (0 after F7 or the end of a key script, 1 when inputs it was to save
// could not be saved: a second F7 that fails, or a save at a closed window
// or an ending signal).
int RunProgram(console::Console& console, InputStore& store);

// How a run ended: the exit status, and what the user should be told
// outside the screen once it is over, a line each: the failures the program
// showed and carried on from ("printer: Out of paper"), a save that failed.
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
  // The remarks so far, in the same way: one is there as soon as it is made.
  virtual void RemarksAt(const std::vector<std::string>& /*live*/) {}
};

int RunProgram(console::Console& console, InputStore& store, RunWatcher* watcher);

ProgramEnd RunProgramToEnd(console::Console& console, InputStore& store, RunWatcher* watcher = nullptr);

// The same, with end filled in as the run ends.
void RunProgramInto(console::Console& console, InputStore& store, ProgramEnd& end, RunWatcher* watcher = nullptr);

}  // namespace mirqa::app
