// Rows 16 to 27 of the main screen: the engine::TransformResult in text.
#pragma once

#include "screens/main/program_state.h"

namespace mirqa::screens {

// rs is the termination resistance (for the Q placeholder).
void ShowResults(console::Console& console, const engine::TransformResult& result, float rs);

}  // namespace mirqa::screens
