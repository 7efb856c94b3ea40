// SDL 2 and Xlib, loaded when a window is opened rather than linked in, so
// that runs without a window (key scripts, the terminal, the command line)
// neither load them nor need them installed. Only SDL's headers are used at
// build time, for its types and constants; every call goes through these
// tables, whose entries have the exact types SDL's headers declare.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <optional>
#include <string>

namespace mirqa::platform::window {

// The Debian package that holds SDL's run-time library, for the message
// when it is missing.
inline constexpr const char* kSdlPackage = "libsdl2-2.0-0";

#define MIRQA_SDL_FUNCTIONS(X)                                                                   \
  X(Init) X(Quit) X(GetError) X(SetHint) X(SetHintWithPriority) X(GetDisplayUsableBounds)       \
  X(CreateWindow) X(DestroyWindow) X(ShowWindow) X(GetWindowFlags) X(SetWindowFullscreen)        \
  X(SetWindowMinimumSize) X(SetWindowTitle) X(GetWindowSize) X(GetWindowWMInfo)                  \
  X(CreateRenderer) X(DestroyRenderer) X(GetRendererOutputSize) X(SetRenderDrawColor)            \
  X(RenderClear) X(RenderCopy) X(RenderPresent) X(CreateTexture) X(DestroyTexture)               \
  X(UpdateTexture) X(SetTextureScaleMode) X(PollEvent) X(WaitEvent) X(WaitEventTimeout)         \
  X(StartTextInput)

// sdl.Init(...) calls SDL_Init(...), and so on.
struct SdlApi {
#define MIRQA_SDL_ENTRY(name) decltype(&::SDL_##name) name = nullptr;
  MIRQA_SDL_FUNCTIONS(MIRQA_SDL_ENTRY)
#undef MIRQA_SDL_ENTRY
};

// The few Xlib calls that watch the X connection itself.
struct XlibApi {
  decltype(&::XSetIOErrorHandler) SetIOErrorHandler = nullptr;
  decltype(&::XSetIOErrorExitHandler) SetIOErrorExitHandler = nullptr;
  decltype(&::XConnectionNumber) Connection = nullptr;
  decltype(&::XPending) Pending = nullptr;
};

// SDL's library (libSDL2-2.0.so.0), or nothing with a message that says
// what to install. The library stays loaded until the program ends.
std::optional<SdlApi> LoadSdl(std::string& whyNot);

// Xlib (libX11.so.6, which SDL's X11 driver has loaded already), or nothing.
std::optional<XlibApi> LoadXlib();

}  // namespace mirqa::platform::window
