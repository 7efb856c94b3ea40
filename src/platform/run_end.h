// What a run of the calculator leaves behind however it ends: the dumps
// the command line asks for, the user's display back, and the remarks on
// standard error.
#pragma once

#include <string>
#include <vector>

#include "app/program_run.h"
#include "console/console.h"
#include "console/presentation/presentation.h"
#include "platform/options.h"

namespace mirqa::platform {

// A run's console, presentation and options, and where the program keeps
// its remarks while it runs (it tells this watcher).
class RunEnding : public app::RunWatcher {
 public:
  RunEnding(const Options& options, console::Console& console) : options_(options), console_(console) {}
  void ShownOn(console::Presentation* presentation) { presentation_ = presentation; }

  void InputsAt(const engine::StoredInputs&) override {}
  void RemarksAt(const std::vector<std::string>& live) override { remarks_ = &live; }

  // The dumps, then the display back, then what the screen did not say;
  // returns the exit status: the program's, or 1 when a dump could not be
  // written after a clean end.
  int Finish(const app::ProgramEnd& end) const;
  // The remarks made so far.
  std::vector<std::string> Remarks() const { return remarks_ ? *remarks_ : std::vector<std::string>{}; }
  console::Console& Console() const { return console_; }

 private:
  const Options& options_;
  console::Console& console_;
  console::Presentation* presentation_ = nullptr;
  const std::vector<std::string>* remarks_ = nullptr;
};

// Whether a used-up key script ends the program where it stands
// (EndWhereTheScriptRanOut) rather than by unwinding to the run loop. Only
// optimised builds do; Debug and sanitizer builds take the ordinary way.
bool EndsUsedUpScriptInPlace();

#if MIRQA_END_SCRIPT_IN_PLACE
// A used-up key script ends the program where the program asks for the
// next key, as the run loop would on its SessionEnd: display restored,
// inputs not saved, the dumps and the remarks, the program's status.
// Unwinding to the run loop instead would read the unwind tables of every
// frame on the way, spread over some 200 KB of the program, which a short
// script's whole run does not otherwise touch. Nothing on the way back
// holds anything still to be written.
[[noreturn]] void EndWhereTheScriptRanOut(const RunEnding& run);
#endif

}  // namespace mirqa::platform
