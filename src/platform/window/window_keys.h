// Keyboard events of the desktop window to console keys: function and
// cursor keys, Esc, Enter, Backspace and Tab from their scancodes (so the
// keyboard layout does not matter), characters only from text input (so
// each arrives once, with its case).
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "console/keys/key.h"

namespace mirqa::platform::window {

std::optional<console::Key> KeyFromScancode(SDL_Scancode scancode);

// The printable ASCII characters of a UTF-8 text, one key each; others are
// not keys the program can use.
std::vector<console::Key> KeysFromText(const char* utf8);

// The wheel steps as the arrow keys do: each notch turned away from the
// user is a Right, towards the user a Left (a flipped wheel reports its
// notches the other way round).
std::vector<console::Key> KeysFromWheel(int notches, bool flipped);

}  // namespace mirqa::platform::window
