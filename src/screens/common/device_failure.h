// A printer or data-file failure that a screen shows and carries on from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace mirqa::screens {

// Where a screen shows a failure: the first of two rows, at a column.
struct FailureSpot {
  int row;
  int column;
};

// Shows the failure's text at `at` in the highlight colour, with `hint`
// (if any) on the row below, until the next key; then blanks them and
// leaves the text position and colour as they were, so the screen and
// every value on it stay as they were. Returns that key, for the screen to
// act on as usual: the message never costs a key press.
// The failure's account goes to the console's notice, which the window's
// and the terminal's titles show, and to `remarks` for standard error once
// the program ends.
std::string ShowDeviceFailure(console::Console& console, const console::DeviceError& failure, FailureSpot at,
                              std::string_view hint, std::vector<std::string>& remarks);

// Adds a remark unless it is there already: a printer that stays off is
// one line, and no memory, however often it fails.
void NoteRemark(std::vector<std::string>& remarks, const std::string& remark);

}  // namespace mirqa::screens
