// The fixed frame of the main screen and its input panel.
#pragma once

#include "app/records.h"

namespace mirqa::app {

void DrawScreenFrame(console::Console& console);
void DrawInputPanel(console::Console& console, const StoredInputs& inputs);

}  // namespace mirqa::app
