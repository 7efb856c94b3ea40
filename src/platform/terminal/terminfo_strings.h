// The string capabilities of a terminal type from its terminfo entry. Kept
// apart because the terminfo header defines a great many macros.
#pragma once

#include <string>
#include <vector>

namespace mirqa::platform::terminal {

// For each name, the capability's text ("" when the terminal has none);
// all "" when the terminal type is unknown.
std::vector<std::string> TerminfoStrings(const char* term, const std::vector<const char*>& names);

// A numeric capability ("colors"): -1 when the terminal has none, -2 when
// the terminal type is unknown.
int TerminfoNumber(const char* term, const char* name);

}  // namespace mirqa::platform::terminal
