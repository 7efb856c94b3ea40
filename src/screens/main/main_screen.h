// The main screen: its full drawing, the chart reset and the key loop.
#pragma once

#include "screens/main/program_state.h"

namespace mirqa::screens {

// Draws the main screen from scratch (frame, input panel, empty chart).
void DrawMainScreen(Program& program);

// The chart viewport with its world window and its empty grid.
void ResetChart(Program& program);

// The space bar: the chart cleared to its grid, then the recalculation
// (Recalculate) plots the points there.
Flow PlotOnCleanChart(Program& program);

// Polls and dispatches keys until F7 (Flow::Exit: the caller saves the
// inputs) or until the main screen must be drawn anew
// (Flow::RedrawMainScreen).
Flow MainKeyLoop(Program& program);

}  // namespace mirqa::screens
