// Noticing that the display went away under the window (the X server ended
// or its connection broke), so the program can end as a closed window does
// instead of being ended by the display library.
#pragma once

#include <optional>

#include "platform/window/sdl_library.h"

namespace mirqa::platform::window {

class DisplayWatch {
 public:
  // Arms the watch for the window's display, once the window exists. On a
  // display other than X11 (or without Xlib) nothing is watched, and
  // Wait answers false.
  DisplayWatch(const SdlApi& sdl, SDL_Window* window);

  // Blocks until the display has something to say (events, or the end of
  // the connection), a signal arrives or the timeout (-1: none) in
  // milliseconds passes. false without waiting when there is no connection
  // to wait on; then SDL's own wait must do.
  bool Wait(int timeoutMilliseconds) const;

  // True once the connection to the display is lost; nothing more may be
  // asked of the display then.
  static bool Lost();

 private:
  std::optional<XlibApi> xlib_;
  Display* display_ = nullptr;
  int descriptor_ = -1;
};

}  // namespace mirqa::platform::window
