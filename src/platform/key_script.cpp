#include "platform/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

#include "console/keys/key.h"

namespace mirqa::platform {
namespace {

// Far more keys than any session presses; a larger count is a mistake.
constexpr std::size_t kMaximumRepeat = 1'000'000;

// "{NAME}" or "{NAME*N}" starting at script[0] == '{'; appends its keys and
// returns the characters consumed.
std::size_t ParseNamed(std::string_view script, std::vector<console::Key>& keys) {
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
  const std::optional<console::Key> key = console::KeyNamed(body);
  if (!key) throw KeyScriptError("unknown key name in key script: {" + std::string(body) + "}");
  keys.insert(keys.end(), count, *key);
  return close + 1;
}

}  // namespace

std::vector<console::Key> ParseKeyScript(std::string_view script) {
  std::vector<console::Key> keys;
  std::size_t i = 0;
  while (i < script.size()) {
    const char c = script[i];
    if (c == '{') {
      if (i + 1 < script.size() && script[i + 1] == '{') {
        keys.push_back(console::Key::Character('{'));
        i += 2;
      } else {
        i += ParseNamed(script.substr(i), keys);
      }
    } else if (c == '\n') {
      keys.push_back(console::Key::Character(console::kEnterKey));
      ++i;
    } else if (c == '\r') {
      ++i;
    } else {
      keys.push_back(console::Key::Character(c));
      ++i;
    }
  }
  return keys;
}

}  // namespace mirqa::platform
