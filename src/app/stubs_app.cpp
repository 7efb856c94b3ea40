// STUB: to be replaced.
#include "app/main_screen.h"
#include "app/program_run.h"
#include "app/screen_frame.h"
#include "app/value_entry.h"
namespace mirqa::app {
// These bodies draw, read and store nothing: the key loop reports Exit at once, entering an input
// answers Poll without touching the record, and a run returns 0.
void ReadAndStoreInput(Program&, int, bool) {}
Flow EnterInput(Program&, int, bool) { return Flow::Poll; }
void DrawMainScreen(Program&) {}
void ResetChart(console::Console&) {}
LoopExit MainKeyLoop(Program&) { return LoopExit::Exit; }
void DrawScreenFrame(console::Console&) {}
void DrawInputPanel(console::Console&, const StoredInputs&) {}
int RunProgram(console::Console&, const std::string&) { return 0; }
}  // namespace mirqa::app
