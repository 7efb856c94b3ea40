/*
 * Ties key names to keys in one constant table, which KeyNames hands out whole and KeyNamed
 * searches without regard to letter case.
 */
#include "console/keys/key.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace mirqa::console {
namespace {

constexpr std::array kNamedKeys = {
    NamedKey{"f1", Key::Extended(scan::kF1)},     NamedKey{"f2", Key::Extended(scan::kF2)},
    NamedKey{"f3", Key::Extended(scan::kF3)},     NamedKey{"f4", Key::Extended(scan::kF4)},
    NamedKey{"f5", Key::Extended(scan::kF5)},     NamedKey{"f6", Key::Extended(scan::kF6)},
    NamedKey{"f7", Key::Extended(scan::kF7)},     NamedKey{"f8", Key::Extended(scan::kF8)},
    NamedKey{"f9", Key::Extended(scan::kF9)},     NamedKey{"f10", Key::Extended(scan::kF10)},
    NamedKey{"up", Key::Extended(scan::kUp)},     NamedKey{"down", Key::Extended(scan::kDown)},
    NamedKey{"left", Key::Extended(scan::kLeft)}, NamedKey{"right", Key::Extended(scan::kRight)},
    NamedKey{"ins", Key::Extended(scan::kIns)},   NamedKey{"del", Key::Extended(scan::kDel)},
    NamedKey{"home", Key::Extended(scan::kHome)}, NamedKey{"end", Key::Extended(scan::kEnd)},
    NamedKey{"pgup", Key::Extended(scan::kPgUp)}, NamedKey{"pgdn", Key::Extended(scan::kPgDn)},
    NamedKey{"esc", Key::Character(kEscKey)},     NamedKey{"enter", Key::Character(kEnterKey)},
    NamedKey{"space", Key::Character(' ')},       NamedKey{"tab", Key::Character('\t')},
    NamedKey{"backspace", Key::Character(kBackspaceKey)},
};

// Both ends of both texts are passed, so texts of different length never match: f1 is not taken
// for f10.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // tolower is defined only for unsigned char values and EOF, so a negative plain char has to be
  // converted first.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

}  // namespace

// The span views the static table and copies nothing, so it stays valid for the whole run.
std::span<const NamedKey> KeyNames() { return kNamedKeys; }

// Tries the entries in table order: F10 gives the extended key with code 68, while an empty or
// unknown name gives nullopt.
std::optional<Key> KeyNamed(std::string_view name) {
  for (const NamedKey& named : kNamedKeys) {
    if (SameIgnoringCase(named.name, name)) return named.key;
  }
  return std::nullopt;
}

}  // namespace mirqa::console
