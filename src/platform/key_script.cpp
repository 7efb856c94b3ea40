#include "platform/key_script.h"

#include <cstdint>
#include <optional>

#include "console/keys/key.h"

namespace mirqa::platform {
namespace {

// Far more keys than any session presses; a larger count is a mistake.
constexpr std::size_t kMaximumRepeat = 1'000'000;

constexpr std::size_t kBufferBytes = 64 * 1024;
// A longer name is no key's; a longer body is shown cut short in messages.
constexpr std::size_t kLongestName = 16;
constexpr std::size_t kShownBody = 40;
// As much of an unterminated name as its message shows, with the "{".
constexpr std::size_t kShownUnterminated = 20;

}  // namespace

KeyScriptReader::KeyScriptReader(Source source) : source_(std::move(source)), buffer_(new char[kBufferBytes]) {}

KeyScriptReader::KeyScriptReader(std::string_view script) : unread_(script) {}

bool KeyScriptReader::Fill() {
  if (ended_ || !source_) {
    ended_ = true;
    return false;
  }
  const std::size_t got = source_(buffer_.get(), kBufferBytes);
  if (got == 0) {
    ended_ = true;
    return false;
  }
  unread_ = std::string_view(buffer_.get(), got);
  return true;
}

int KeyScriptReader::Peek() {
  if (unread_.empty() && !Fill()) return -1;
  return static_cast<unsigned char>(unread_.front());
}

int KeyScriptReader::Get() {
  const int c = Peek();
  if (c >= 0) unread_.remove_prefix(1);
  return c;
}

// "{NAME}" or "{NAME*N}" after its "{". The checks come in the order a
// reader of the script would make them: the closing brace, the count, the
// name.
KeyPresses KeyScriptReader::ReadNamed() {
  std::string body;  // as written, cut short for messages
  bool bodyCut = false;
  std::string name;
  bool nameTooLong = false;
  bool starSeen = false;
  bool countBad = false;
  bool digitSeen = false;
  std::size_t count = 0;
  for (;;) {
    const int c = Get();
    if (c < 0) {
      throw KeyScriptError("unterminated key name in key script: {" + body.substr(0, kShownUnterminated - 1));
    }
    if (c == '}') break;
    if (body.size() < kShownBody) {
      body += static_cast<char>(c);
    } else {
      bodyCut = true;
    }
    if (!starSeen) {
      if (c == '*') {
        starSeen = true;
      } else if (name.size() < kLongestName) {
        name += static_cast<char>(c);
      } else {
        nameTooLong = true;
      }
    } else if (c >= '0' && c <= '9') {
      digitSeen = true;
      const std::size_t digit = static_cast<std::size_t>(c - '0');
      if (count > (SIZE_MAX - digit) / 10) countBad = true;  // beyond any count
      if (!countBad) count = count * 10 + digit;
    } else {
      countBad = true;
    }
  }
  const std::string shown = "{" + body + (bodyCut ? "...}" : "}");
  if (!starSeen) {
    count = 1;
  } else if (countBad || !digitSeen) {
    throw KeyScriptError("bad repeat count in key script: " + shown);
  }
  if (count > kMaximumRepeat) {
    throw KeyScriptError("repeat count above " + std::to_string(kMaximumRepeat) + " in key script: " + shown);
  }
  const std::optional<console::Key> key = nameTooLong ? std::nullopt : console::KeyNamed(name);
  if (!key) {
    const std::string writtenName = body.substr(0, body.find('*'));
    const bool nameCut = nameTooLong || (bodyCut && !starSeen);
    throw KeyScriptError("unknown key name in key script: {" + writtenName + (nameCut ? "...}" : "}"));
  }
  return KeyPresses{*key, count};
}

std::optional<KeyPresses> KeyScriptReader::NextPresses() {
  for (;;) {
    const int c = Get();
    switch (c) {
      case -1:
        return std::nullopt;
      case '{':
        if (Peek() == '{') {
          Get();
          return KeyPresses{console::Key::Character('{'), 1};
        }
        return ReadNamed();
      case '\n':
        return KeyPresses{console::Key::Character(console::kEnterKey), 1};
      case '\r':
        continue;
      default:
        return KeyPresses{console::Key::Character(static_cast<char>(c)), 1};
    }
  }
}

std::optional<console::Key> KeyScriptReader::NextKey() {
  while (repeating_.count == 0) {
    std::optional<KeyPresses> next = NextPresses();
    if (!next) return std::nullopt;
    repeating_ = *next;
  }
  --repeating_.count;
  return repeating_.key;
}

std::vector<console::Key> ParseKeyScript(std::string_view script) {
  KeyScriptReader reader(script);
  std::vector<console::Key> keys;
  while (std::optional<console::Key> key = reader.NextKey()) keys.push_back(*key);
  return keys;
}

}  // namespace mirqa::platform
