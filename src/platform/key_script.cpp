#include "platform/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

#include "console/console.h"

namespace mirqa::platform {
namespace {

// Far more keys than any session presses; a larger count is a mistake.
constexpr std::size_t kMaximumRepeat = 1'000'000;

struct NamedKey {
  std::string_view name;
  std::string key;
};

const std::vector<NamedKey>& NamedKeys() {
  using console::ExtendedKey;
  namespace scan = console::scan;
  static const std::vector<NamedKey> keys = {
      {"f1", ExtendedKey(scan::kF1)},   {"f2", ExtendedKey(scan::kF2)},
      {"f3", ExtendedKey(scan::kF3)},   {"f4", ExtendedKey(scan::kF4)},
      {"f5", ExtendedKey(scan::kF5)},   {"f6", ExtendedKey(scan::kF6)},
      {"f7", ExtendedKey(scan::kF7)},   {"f8", ExtendedKey(scan::kF8)},
      {"f9", ExtendedKey(scan::kF9)},   {"f10", ExtendedKey(scan::kF10)},
      {"up", ExtendedKey(scan::kUp)},   {"down", ExtendedKey(scan::kDown)},
      {"left", ExtendedKey(scan::kLeft)}, {"right", ExtendedKey(scan::kRight)},
      {"ins", ExtendedKey(scan::kIns)}, {"del", ExtendedKey(scan::kDel)},
      {"home", ExtendedKey(scan::kHome)}, {"end", ExtendedKey(scan::kEnd)},
      {"pgup", ExtendedKey(scan::kPgUp)}, {"pgdn", ExtendedKey(scan::kPgDn)},
      {"esc", std::string(1, console::kEscKey)},
      {"enter", std::string(1, console::kEnterKey)},
      {"space", " "},
      {"tab", "\t"},
      {"backspace", std::string(1, console::kBackspaceKey)},
  };
  return keys;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::optional<std::string> KeyNamed(std::string_view name) {
  const std::string lower = Lower(name);
  for (const NamedKey& k : NamedKeys()) {
    if (k.name == lower) return k.key;
  }
  return std::nullopt;
}

// "{NAME}" or "{NAME*N}" starting at script[0] == '{'; appends its keys and
// returns the characters consumed.
std::size_t ParseNamed(std::string_view script, std::vector<std::string>& keys) {
  const std::size_t close = script.find('}');
  if (close == std::string_view::npos) {
    throw KeyScriptError("unterminated key name in key script: " +
                         std::string(script.substr(0, std::min<std::size_t>(script.size(), 20))));
  }
  std::string_view body = script.substr(1, close - 1);
  std::size_t count = 1;
  if (const std::size_t star = body.find('*'); star != std::string_view::npos) {
    std::string_view digits = body.substr(star + 1);
    body = body.substr(0, star);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
      throw KeyScriptError("bad repeat count in key script: {" + std::string(script.substr(1, close - 1)) + "}");
    }
  }
  if (count > kMaximumRepeat) {
    throw KeyScriptError("repeat count above " + std::to_string(kMaximumRepeat) + " in key script: {" +
                         std::string(script.substr(1, close - 1)) + "}");
  }
  const std::optional<std::string> key = KeyNamed(body);
  if (!key) throw KeyScriptError("unknown key name in key script: {" + std::string(body) + "}");
  keys.insert(keys.end(), count, *key);
  return close + 1;
}

}  // namespace

std::vector<std::string> ParseKeyScript(std::string_view script) {
  std::vector<std::string> keys;
  std::size_t i = 0;
  while (i < script.size()) {
    const char c = script[i];
    if (c == '{') {
      if (i + 1 < script.size() && script[i + 1] == '{') {
        keys.emplace_back("{");
        i += 2;
      } else {
        i += ParseNamed(script.substr(i), keys);
      }
    } else if (c == '\n') {
      keys.emplace_back(1, console::kEnterKey);
      ++i;
    } else if (c == '\r') {
      ++i;
    } else {
      keys.emplace_back(1, c);
      ++i;
    }
  }
  return keys;
}

}  // namespace mirqa::platform
