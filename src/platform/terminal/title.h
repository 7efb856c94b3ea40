// The terminal's title bar as a place for short notices ("line report
// appended to mirqa.prn") that must not disturb the 80 x 30 screen.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/charset.h"

namespace mirqa::platform::terminal {

// OSC 2 setting the window title to text. Control characters (C0, DEL and,
// in UTF-8, C1) become '?', so a file name cannot end the sequence early or
// start another; without UTF-8 every byte above 127 is '?' too.
std::string TitleSequence(std::string_view text, Charset charset);

// Saving the user's title on the terminal's title stack, and putting it
// back (terminals without the stack ignore both).
inline constexpr std::string_view kSaveTitle = "\x1b[22;0t";
inline constexpr std::string_view kRestoreTitle = "\x1b[23;0t";

}  // namespace mirqa::platform::terminal
