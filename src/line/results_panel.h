// Rows 16 to 27 of the main screen: the TransformResult in text.
#pragma once

#include "app/records.h"

namespace mirqa::line {

// rs is the termination resistance (for the Q placeholder).
void ShowResults(console::Console& console, const app::TransformResult& result, float rs);

}  // namespace mirqa::line
