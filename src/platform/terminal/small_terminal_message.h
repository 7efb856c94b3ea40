// What a terminal too small for the 80 x 30 screen shows instead: a request
// for more room naming both sizes, in as many lines as the width needs.
#pragma once

#include <string>
#include <vector>

namespace mirqa::platform::terminal {

// The lines of the message for a terminal of columns x rows; each line at
// most columns long when columns >= 20. The longest wording that fits in
// the rows is taken, down to "need 80x30, have 40x10" and, on
// a single row, "size 20x1 < 80x30".
std::vector<std::string> SmallTerminalMessage(int columns, int rows);

}  // namespace mirqa::platform::terminal
