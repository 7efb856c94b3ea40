/*
 * Translates three kinds of SDL input into console keys: scancodes, entered text and wheel
 * notches. The functions keep no state and push nothing themselves; the caller passes the returned
 * keys on in order. Scancodes and text divide the keyboard between them, so a key press must not
 * yield a key by both routes.
 */
#include "platform/window/window_keys.h"

#include <algorithm>
#include <cstdlib>

#include "console/keys/key.h"

namespace mirqa::platform::window {

// Letters, digits and other printable keys must stay out of this switch: they come through
// KeysFromText as well and would arrive twice. Nothing is returned for a key without a case.
std::optional<console::Key> KeyFromScancode(SDL_Scancode scancode) {
  namespace scan = console::scan;
  switch (scancode) {
    case SDL_SCANCODE_F1: return console::Key::Extended(scan::kF1);
    case SDL_SCANCODE_F2: return console::Key::Extended(scan::kF2);
    case SDL_SCANCODE_F3: return console::Key::Extended(scan::kF3);
    case SDL_SCANCODE_F4: return console::Key::Extended(scan::kF4);
    case SDL_SCANCODE_F5: return console::Key::Extended(scan::kF5);
    case SDL_SCANCODE_F6: return console::Key::Extended(scan::kF6);
    case SDL_SCANCODE_F7: return console::Key::Extended(scan::kF7);
    case SDL_SCANCODE_F8: return console::Key::Extended(scan::kF8);
    case SDL_SCANCODE_F9: return console::Key::Extended(scan::kF9);
    case SDL_SCANCODE_F10: return console::Key::Extended(scan::kF10);
    case SDL_SCANCODE_UP: return console::Key::Extended(scan::kUp);
    case SDL_SCANCODE_DOWN: return console::Key::Extended(scan::kDown);
    case SDL_SCANCODE_LEFT: return console::Key::Extended(scan::kLeft);
    case SDL_SCANCODE_RIGHT: return console::Key::Extended(scan::kRight);
    case SDL_SCANCODE_INSERT: return console::Key::Extended(scan::kIns);
    case SDL_SCANCODE_DELETE: return console::Key::Extended(scan::kDel);
    case SDL_SCANCODE_HOME: return console::Key::Extended(scan::kHome);
    case SDL_SCANCODE_END: return console::Key::Extended(scan::kEnd);
    case SDL_SCANCODE_PAGEUP: return console::Key::Extended(scan::kPgUp);
    case SDL_SCANCODE_PAGEDOWN: return console::Key::Extended(scan::kPgDn);
    case SDL_SCANCODE_ESCAPE: return console::Key::Character(console::kEscKey);
    // The main and keypad Enter keys become the same console key.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: return console::Key::Character(console::kEnterKey);
    case SDL_SCANCODE_BACKSPACE: return console::Key::Character(console::kBackspaceKey);
    // Tab belongs here because KeysFromText drops codes below 0x20.
    case SDL_SCANCODE_TAB: return console::Key::Character('\t');
    default: return std::nullopt;
  }
}

// Needs a zero-terminated string, not null; an empty one gives no keys.
std::vector<console::Key> KeysFromText(const char* utf8) {
  std::vector<console::Key> keys;
  // Every byte of a multi-byte UTF-8 character is 0x80 or above, so skipping
  // those bytes skips exactly the non-ASCII characters.
  for (const char* p = utf8; *p; ++p) {
    // Compared as unsigned, so the test reads the same whether plain char is signed or not: in
    // "aéb" the bytes 0xC3 and 0xA9 exceed 0x7E, leaving a and b.
    const auto byte = static_cast<unsigned char>(*p);
    if (byte >= 0x20 && byte <= 0x7E) keys.push_back(console::Key::Character(static_cast<char>(byte)));
  }
  return keys;
}

std::vector<console::Key> KeysFromWheel(int notches, bool flipped) {
  if (flipped) notches = -notches;
  // The direction is fixed here, after the flip, so only the size of notches matters below. Zero
  // picks Left, but no copies of it are made.
  const console::Key step = console::Key::Extended(notches > 0 ? console::scan::kRight : console::scan::kLeft);
  // A flung wheel reports many notches at once; a screenful of steps is plenty.
  constexpr int kMostSteps = 20;
  // 3 notches on a flipped wheel become -3 and give three Lefts; -35 gives 20 Lefts.
  return std::vector<console::Key>(static_cast<std::size_t>(std::min(std::abs(notches), kMostSteps)), step);
}

}  // namespace mirqa::platform::window
