// Entry of the six line inputs from the main screen.
#pragma once

#include "screens/main/program_state.h"

namespace mirqa::screens {

// Input numbers: 1 Zo, 2 s/lambda, 3 Rs, 4 Xs, 5 f, 6 vf.
// Reads one value at row 14, stores and reprints it and sets the tuning
// target; does not recalculate. highlight: the prompt is yellow (a key of
// the main loop asked for it) rather than in the current colour (the
// recalculation asks again for a Zo of 0).
void ReadAndStoreInput(Program& program, int input, bool highlight);

// ReadAndStoreInput followed by the recalculation.
Flow EnterInput(Program& program, int input, bool highlight);

}  // namespace mirqa::screens
