#include "platform/window/window_keys.h"

#include "console/console.h"

namespace mirqa::platform::window {

std::optional<std::string> KeyFromScancode(SDL_Scancode scancode) {
  namespace scan = console::scan;
  switch (scancode) {
    case SDL_SCANCODE_F1: return console::ExtendedKey(scan::kF1);
    case SDL_SCANCODE_F2: return console::ExtendedKey(scan::kF2);
    case SDL_SCANCODE_F3: return console::ExtendedKey(scan::kF3);
    case SDL_SCANCODE_F4: return console::ExtendedKey(scan::kF4);
    case SDL_SCANCODE_F5: return console::ExtendedKey(scan::kF5);
    case SDL_SCANCODE_F6: return console::ExtendedKey(scan::kF6);
    case SDL_SCANCODE_F7: return console::ExtendedKey(scan::kF7);
    case SDL_SCANCODE_F8: return console::ExtendedKey(scan::kF8);
    case SDL_SCANCODE_F9: return console::ExtendedKey(scan::kF9);
    case SDL_SCANCODE_F10: return console::ExtendedKey(scan::kF10);
    case SDL_SCANCODE_UP: return console::ExtendedKey(scan::kUp);
    case SDL_SCANCODE_DOWN: return console::ExtendedKey(scan::kDown);
    case SDL_SCANCODE_LEFT: return console::ExtendedKey(scan::kLeft);
    case SDL_SCANCODE_RIGHT: return console::ExtendedKey(scan::kRight);
    case SDL_SCANCODE_INSERT: return console::ExtendedKey(scan::kIns);
    case SDL_SCANCODE_DELETE: return console::ExtendedKey(scan::kDel);
    case SDL_SCANCODE_HOME: return console::ExtendedKey(scan::kHome);
    case SDL_SCANCODE_END: return console::ExtendedKey(scan::kEnd);
    case SDL_SCANCODE_PAGEUP: return console::ExtendedKey(scan::kPgUp);
    case SDL_SCANCODE_PAGEDOWN: return console::ExtendedKey(scan::kPgDn);
    case SDL_SCANCODE_ESCAPE: return std::string(1, console::kEscKey);
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: return std::string(1, console::kEnterKey);
    case SDL_SCANCODE_BACKSPACE: return std::string(1, console::kBackspaceKey);
    case SDL_SCANCODE_TAB: return std::string("\t");
    default: return std::nullopt;
  }
}

std::vector<std::string> KeysFromText(const char* utf8) {
  std::vector<std::string> keys;
  // Every byte of a multi-byte UTF-8 character is 0x80 or above, so skipping
  // those bytes skips exactly the non-ASCII characters.
  for (const char* p = utf8; *p; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte >= 0x20 && byte <= 0x7E) keys.emplace_back(1, static_cast<char>(byte));
  }
  return keys;
}

}  // namespace mirqa::platform::window
