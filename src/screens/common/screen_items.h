// Items placed on the screens: every text and number of the program's
// screens is put at its own position and printed there with a line end.
#pragma once

#include <string_view>

#include "console/console.h"
#include "engine/format/numeric_mask.h"

namespace mirqa::screens {

// A plain text item: kept together on its row.
void PrintTextAt(console::Console& console, int row, int column, std::string_view text, bool lineEnd = true);

// A number through its mask: written character by character, so it runs on
// past the right edge into the next row where it must.
void PrintMaskedAt(console::Console& console, int row, int column, std::string_view mask, engine::MaskValue value,
                   bool lineEnd = true);

}  // namespace mirqa::screens
