#include "app/program_run.h"

#include <string>

#include "app/data_file.h"
#include "app/main_screen.h"
#include "app/records.h"

namespace mirqa::app {
namespace {

constexpr int kExitAfterFailure = 255;

// The failure that ends the program once the error trap is spent: name it,
// wait for a key, put the display back. The data file is not written.
int EndAfterFailure(console::Console& console, const std::string& failure) {
  console.SetTextColour(14);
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
  return kExitAfterFailure;
}

// The error trap: every stored input back to its default, once per run.
// Returns false when it was already spent.
bool RunErrorTrap(Program& program) {
  if (program.errorTrapSpent) return false;
  program.errorTrapSpent = true;
  program.inputs = StoredInputs{};
  return true;
}

}  // namespace

int RunProgram(console::Console& console, const std::string& dataFilePath) {
  Program program(console);
  // The trap is armed before the file is read; an unreadable file spends it.
  if (const auto stored = ReadStoredInputsFile(dataFilePath)) {
    program.inputs = *stored;
  } else {
    RunErrorTrap(program);
  }

  for (;;) {
    try {
      DrawMainScreen(program);
      if (MainKeyLoop(program) == LoopExit::Exit) {
        WriteStoredInputsFile(dataFilePath, program.inputs);
        console.RestoreDisplay();
        return 0;
      }
    } catch (const console::DeviceError& failure) {
      if (!RunErrorTrap(program)) return EndAfterFailure(console, failure.what());
    } catch (const console::SessionEnd& end) {
      // The key script is used up, or the user closed the window or the
      // terminal: the latter ends the program as F7 does.
      if (end.saveInputs) {
        try {
          WriteStoredInputsFile(dataFilePath, program.inputs);
        } catch (const console::DeviceError&) {
          console.RestoreDisplay();
          return kExitAfterFailure;
        }
      }
      console.RestoreDisplay();
      return 0;
    }
  }
}

}  // namespace mirqa::app
