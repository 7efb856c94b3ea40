#include "platform/window/display_watch.h"

#include <SDL_syswm.h>
#include <poll.h>

namespace mirqa::platform::window {
namespace {

bool lost = false;
Display* display = nullptr;
int descriptor = -1;

// Xlib's default handlers print a paragraph and call exit(1) from deep
// inside whatever call found the broken connection, so the program could
// neither save its inputs nor unwind. These only note the loss: when the
// exit handler returns, Xlib marks the connection dead and every later
// request on it returns at once, so control comes back to the program.
int NoteIoError(Display*) {
  lost = true;
  return 0;
}
void StayAlive(Display*, void*) { lost = true; }

}  // namespace

void WatchDisplay(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XSetIOErrorHandler(NoteIoError);
  XSetIOErrorExitHandler(info.info.x11.display, StayAlive, nullptr);
  display = info.info.x11.display;
  descriptor = XConnectionNumber(display);
}

bool WaitForDisplay() {
  if (descriptor < 0) return false;
  // Events may already have been read off the connection (the renderer's
  // own requests read whatever arrives with their replies) without SDL
  // having seen them; the socket stays quiet about those, so poll() would
  // sleep with a key waiting. XPending moves them where SDL looks.
  if (XPending(display) > 0) return true;
  pollfd readable{descriptor, POLLIN, 0};
  ::poll(&readable, 1, -1);  // an interruption by a signal is an answer too
  return true;
}

bool DisplayLost() { return lost; }

}  // namespace mirqa::platform::window
