// One key press as the program sees it: a character, or an extended key
// (a function, cursor or editing key) known by its scan code. Every way in
// (the key script, the terminal, the window, the web page) makes these, and
// the one table of key names below is what scripts and pages call them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mirqa::console {

// Scan codes the program tests (and the key script can name).
namespace scan {
inline constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64,
                     kF7 = 65, kF8 = 66, kF9 = 67, kF10 = 68, kHome = 71, kUp = 72,
                     kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
                     kPgDn = 81, kIns = 82, kDel = 83;
}  // namespace scan

inline constexpr char kEnterKey = '\r';
inline constexpr char kBackspaceKey = '\b';
inline constexpr char kEscKey = '\x1b';

// The two-character text of an extended key as the program reads keys:
// code 0, then the scan code.
inline std::string ExtendedKey(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

// True when a key text read from the console is the extended key scanCode.
inline bool IsExtended(std::string_view keyText, int scanCode) {
  return keyText.size() == 2 && keyText[0] == '\0' && static_cast<unsigned char>(keyText[1]) == scanCode;
}

class Key {
 public:
  static constexpr Key Character(char c) { return Key(static_cast<std::uint8_t>(c), false); }
  static constexpr Key Extended(int scanCode) { return Key(static_cast<std::uint8_t>(scanCode), true); }

  constexpr bool IsExtended() const { return extended_; }
  // The scan code of an extended key, the character code of a character.
  constexpr int Code() const { return code_; }
  // The key as the console's key queue holds it (one character, or code 0
  // and the scan code).
  std::string ConsoleText() const {
    return extended_ ? ExtendedKey(code_) : std::string(1, static_cast<char>(code_));
  }

  friend constexpr bool operator==(const Key&, const Key&) = default;

 private:
  constexpr Key(std::uint8_t code, bool extended) : code_(code), extended_(extended) {}
  std::uint8_t code_;
  bool extended_;
};

struct NamedKey {
  std::string_view name;  // lower case, as in "{f1}" of a key script
  Key key;
};

// Every named key: f1..f10, the cursor and editing keys, esc, enter,
// space, tab, backspace.
std::span<const NamedKey> KeyNames();

// The key a name stands for, whatever its letter case.
std::optional<Key> KeyNamed(std::string_view name);

}  // namespace mirqa::console
