#include "platform/window/display_watch.h"

#include <poll.h>

#include <atomic>

namespace mirqa::platform::window {
namespace {

// Set from Xlib's error callbacks, which take no context of ours; there is
// one X connection per process.
std::atomic<bool> lost{false};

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

DisplayWatch::DisplayWatch(const SdlApi& sdl, SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!sdl.GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  xlib_ = LoadXlib();
  if (!xlib_) return;
  xlib_->SetIOErrorHandler(NoteIoError);
  xlib_->SetIOErrorExitHandler(info.info.x11.display, StayAlive, nullptr);
  display_ = info.info.x11.display;
  descriptor_ = xlib_->Connection(display_);
}

bool DisplayWatch::Wait(int timeoutMilliseconds) const {
  if (descriptor_ < 0) return false;
  // Events may already have been read off the connection (the renderer's
  // own requests read whatever arrives with their replies) without SDL
  // having seen them; the socket stays quiet about those, so poll() would
  // sleep with a key waiting. XPending moves them where SDL looks.
  if (xlib_->Pending(display_) > 0) return true;
  pollfd readable{descriptor_, POLLIN, 0};
  ::poll(&readable, 1, timeoutMilliseconds);  // an interruption by a signal is an answer too
  return true;
}

bool DisplayWatch::Lost() { return lost; }

}  // namespace mirqa::platform::window
