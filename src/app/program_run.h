// The whole program from start-up to exit, on a wired console.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/storage/input_store.h"
#include "console/console.h"
#include "screens/common/colours.h"

namespace mirqa::app {

// How a run ended: the exit status (0 after F7 or the end of a key script,
// 1 when inputs it was to save could not be saved: a second F7 that fails,
// or a save at a closed window or an ending signal), and what the user
// should be told outside the screen once it is over, a line each: the
// failures the program showed and carried on from ("printer: Out of
// paper"), a save that failed.
struct ProgramEnd {
  int status = 0;
  std::vector<std::string> remarks;
};

// Learns where a run's inputs and remarks live once they are read: the
// references stay valid, and show every change, until RunProgram returns.
// The web page builds share links and exports from the inputs while the
// program waits for a key; a run that ends where it stands (a used-up key
// script) reads the remarks made so far.
class RunWatcher {
 public:
  virtual ~RunWatcher() = default;
  virtual void InputsAt(const engine::StoredInputs& live) = 0;
  virtual void RemarksAt(const std::vector<std::string>& /*live*/) {}
};

// The attributes of the chart's points, the input point first (it is drawn
// over the termination's): a presentation that approximates the raster
// gives a cell with their pixels their colour, not the grid line's.
inline constexpr std::array<int, 2> kChartPointInks = {screens::colour::kInputPoint, screens::colour::kTermination};

// Runs the program with its inputs kept in store, until F7 or the end of
// the session.
ProgramEnd RunProgram(console::Console& console, InputStore& store, RunWatcher* watcher = nullptr);

// How a run ends when the session ends from outside without saving (a
// used-up key script): nothing failed that ended it.
ProgramEnd EndOfUsedUpScript(std::vector<std::string> remarks);

}  // namespace mirqa::app
