// Shared test helpers: a console fed from a key list, and screen reading.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/keys/key.h"
#include "console/presentation/presentation.h"
#include "console/snapshot/snapshot.h"

namespace mirqa::testing {

// Turns a key-script text ("12{Enter}{F7}", "\n" is Enter) into keys.
std::vector<console::Key> Keys(std::string_view script);

// Queues the keys of a key script on the console. With no presentation
// attached, the console ends the session (throws SessionEnd) when it needs
// a key and none is left.
void Type(console::Console& console, std::string_view script);

// Row (1..30) of the screen text as UTF-8, and a slice of it by columns
// (1-based, inclusive) counted in characters.
std::string Row(const console::Console& console, int row);
std::string Columns(const console::Console& console, int row, int first, int last);

}  // namespace mirqa::testing
