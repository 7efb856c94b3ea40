// Chart labels drawn with stroke strings from the pen position.
#pragma once

#include "console/console.h"

namespace mirqa::screens {

// Draws value with one decimal; the pen must be on the label's point.
void DrawLabel(console::Console& console, float value);

}  // namespace mirqa::screens
