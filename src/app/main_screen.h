// The main screen: its full drawing, the chart reset and the key loop.
#pragma once

#include "app/records.h"

namespace mirqa::app {

// Draws the main screen from scratch (frame, input panel, empty chart).
void DrawMainScreen(Program& program);

// The chart viewport with its world window and its empty grid.
void ResetChart(console::Console& console);

enum class LoopExit { Exit, RedrawMainScreen };

// Polls and dispatches keys until F7 (Exit: the caller saves the inputs)
// or until the main screen must be drawn anew.
LoopExit MainKeyLoop(Program& program);

}  // namespace mirqa::app
