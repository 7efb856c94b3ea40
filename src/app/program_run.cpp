#include "app/program_run.h"

#include <string>

#include "screens/common/colours.h"
#include "screens/main/main_screen.h"
#include "screens/main/program_state.h"

namespace mirqa::app {
namespace {

constexpr int kExitAfterFailure = 255;

// The failure that ends the program once the error trap is spent: name it,
// wait for a key, put the display back. The data file is not written.
void EndAfterFailure(console::Console& console, const std::string& failure) {
  console.SetTextColour(screens::colour::kHighlight);
  console.PlaceCursor(14, 4);
  console.PrintText(failure);
  console.PlaceCursor(15, 4);
  console.PrintText("Hit any key to return to system");
  try {
    while (console.PollKey().empty()) {
    }
  } catch (const console::SessionEnd&) {
    // No key will come: end all the same.
  }
  console.RestoreDisplay();
}

// The error trap: every stored input back to its default, once per run.
// Returns false when it was already spent.
bool RunErrorTrap(screens::Program& program) {
  if (program.errorTrapSpent) return false;
  program.errorTrapSpent = true;
  program.inputs = engine::StoredInputs{};
  return true;
}

}  // namespace

int RunProgram(console::Console& console, InputStore& store) { return RunProgram(console, store, nullptr); }

int RunProgram(console::Console& console, InputStore& store, RunWatcher* watcher) {
  return RunProgramToEnd(console, store, watcher).status;
}

ProgramEnd RunProgramToEnd(console::Console& console, InputStore& store, RunWatcher* watcher) {
  ProgramEnd end;
  RunProgramInto(console, store, end, watcher);
  return end;
}

void RunProgramInto(console::Console& console, InputStore& store, ProgramEnd& end, RunWatcher* watcher) {
  screens::Program program(console);
  // The trap is armed before the file is read; an unreadable file spends it.
  if (const auto stored = store.Load()) {
    program.inputs = *stored;
  } else {
    RunErrorTrap(program);
  }
  if (watcher) watcher->InputsAt(program.inputs);

  for (;;) {
    try {
      screens::DrawMainScreen(program);
      if (screens::MainKeyLoop(program) == screens::Flow::Exit) {
        store.Save(program.inputs);
        console.RestoreDisplay();
        return;
      }
    } catch (const console::DeviceError& failure) {
      if (!RunErrorTrap(program)) {
        end.remarks.push_back(failure.Account());
        end.status = kExitAfterFailure;  // before the wait for a last key
        EndAfterFailure(console, failure.what());
        return;
      }
      // The screen is drawn anew exactly as at start-up; why it changed is
      // said outside it.
      const std::string remark = failure.Account() + "; inputs reset to defaults";
      console.SetNotice(remark);
      end.remarks.push_back(remark);
    } catch (const console::SessionEnd& sessionEnd) {
      // The key script is used up, or the user closed the window or the
      // terminal: the latter ends the program as F7 does.
      if (sessionEnd.saveInputs) {
        try {
          store.Save(program.inputs);
        } catch (const console::DeviceError& failure) {
          end.remarks.push_back(failure.Account());
          end.status = kExitAfterFailure;
        }
      }
      console.RestoreDisplay();
      return;
    }
  }
}

}  // namespace mirqa::app
