#include "platform/window/sdl_library.h"

#include <dlfcn.h>

#include <cstdlib>

namespace mirqa::platform::window {
namespace {

constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";
constexpr const char* kXlibLibrary = "libX11.so.6";

// Loads with every symbol resolved now, so a library too old for one of
// ours fails here and not in the middle of a run. Never unloaded: SDL and
// the X and GL libraries it loads keep threads and handlers that must
// outlive every call into them.
void* Open(const char* file) { return ::dlopen(file, RTLD_NOW | RTLD_LOCAL); }

template <typename Function>
bool Find(void* library, const char* symbol, Function& into) {
  into = reinterpret_cast<Function>(::dlsym(library, symbol));
  return into != nullptr;
}

}  // namespace

std::optional<SdlApi> LoadSdl(std::string& whyNot) {
  // The tests point this at a library that does not exist to see how a
  // machine without SDL is told about it. Ignored in set-user-ID runs.
  const char* override = ::secure_getenv("MIRQA_SDL_LIBRARY");
  const char* file = override && *override ? override : kSdlLibrary;
  void* library = Open(file);
  if (!library) {
    const char* error = ::dlerror();
    whyNot = std::string("SDL 2 cannot be loaded (") + (error ? error : file) +
             "); install the Debian package " + kSdlPackage;
    return std::nullopt;
  }
  SdlApi sdl;
  std::string missing;
#define MIRQA_SDL_FIND(name) \
  if (!Find(library, "SDL_" #name, sdl.name)) missing += (missing.empty() ? "" : ", ") + std::string("SDL_" #name);
  MIRQA_SDL_FUNCTIONS(MIRQA_SDL_FIND)
#undef MIRQA_SDL_FIND
  if (!missing.empty()) {
    whyNot = std::string(file) + " is too old (it lacks " + missing + "); install a current " + kSdlPackage;
    return std::nullopt;
  }
  return sdl;
}

std::optional<XlibApi> LoadXlib() {
  void* library = Open(kXlibLibrary);
  if (!library) return std::nullopt;
  XlibApi x;
  if (Find(library, "XSetIOErrorHandler", x.SetIOErrorHandler) &&
      Find(library, "XSetIOErrorExitHandler", x.SetIOErrorExitHandler) &&
      Find(library, "XConnectionNumber", x.Connection) && Find(library, "XPending", x.Pending))
    return x;
  return std::nullopt;
}

}  // namespace mirqa::platform::window
