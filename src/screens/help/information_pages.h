// The four information pages (F1 on the main screen).
#pragma once

#include "console/console.h"

namespace mirqa::screens {

// Shows the pages until Esc or F7; the caller redraws the main screen.
void ShowInformationPages(console::Console& console);

}  // namespace mirqa::screens
