// Noticing that the display went away under the window (the X server ended
// or its connection broke), so the program can end as a closed window does
// instead of being ended by the display library.
#pragma once

#include <SDL.h>

namespace mirqa::platform::window {

// Arms the watch for the window's display. Call once the window exists.
void WatchDisplay(SDL_Window* window);

// Blocks until the display has something to say (events, or the end of
// the connection) or a signal arrives. false without waiting when the
// display has no descriptor to wait on; then SDL_WaitEvent must do.
bool WaitForDisplay();

// True once the connection to the display is lost; nothing more may be
// asked of the display then.
bool DisplayLost();

}  // namespace mirqa::platform::window
