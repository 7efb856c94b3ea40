/*
 * Opens SDL and Xlib at run time and resolves their functions by name into tables of pointers. A
 * table is handed out only if no entry is missing, so callers need not test single pointers. The
 * tables outlive the local library objects that filled them, and so depend on the libraries
 * staying loaded.
 */
#include "platform/window/sdl_library.h"

#include <cstdlib>

#include "support/libraries/run_time_library.h"

namespace mirqa::platform::window {
namespace {

constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";
constexpr const char* kXlibLibrary = "libX11.so.6";

}  // namespace

std::optional<SdlApi> LoadSdl(std::string& whyNot) {
  // The tests point this at a library that does not exist to see how a
  // machine without SDL is told about it. Ignored in set-user-ID runs.
  const char* override = ::secure_getenv("MIRQA_SDL_LIBRARY");
  // An empty variable counts as unset.
  const char* file = override && *override ? override : kSdlLibrary;
  std::string error;
  std::optional<support::RunTimeLibrary> library = support::RunTimeLibrary::Open(file, &error);
  if (!library) {
    whyNot = "SDL 2 cannot be loaded (" + error + "); install the Debian package " + kSdlPackage;
    return std::nullopt;
  }
  SdlApi sdl;
// Init becomes the symbol "SDL_Init" stored in sdl.Init. The header's list drives both the table
// and this binding, so a function added there is bound here too.
#define MIRQA_SDL_BIND(name) library->Bind("SDL_" #name, sdl.name);
  MIRQA_SDL_FUNCTIONS(MIRQA_SDL_BIND)
#undef MIRQA_SDL_BIND
  if (!library->Missing().empty()) {
    // Names the file actually opened, which may be the override.
    whyNot = std::string(file) + " is too old (it lacks " + library->Missing() + "); install a current " + kSdlPackage;
    return std::nullopt;
  }
  return sdl;
}

std::optional<XlibApi> LoadXlib() {
  std::optional<support::RunTimeLibrary> library = support::RunTimeLibrary::Open(kXlibLibrary);
  if (!library) return std::nullopt;
  XlibApi x;
  library->Bind("XSetIOErrorHandler", x.SetIOErrorHandler);
  library->Bind("XSetIOErrorExitHandler", x.SetIOErrorExitHandler);
  library->Bind("XConnectionNumber", x.Connection);
  library->Bind("XPending", x.Pending);
  // One missing entry is enough to give up the whole table; unlike LoadSdl, no reason is reported.
  if (library->Missing().empty()) return x;
  return std::nullopt;
}

}  // namespace mirqa::platform::window
