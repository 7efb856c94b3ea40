// The key script of the headless runner: every character is one key press
// as it stands (a line feed is Enter, a carriage return is ignored),
// {NAME} a named key, {NAME*N} the same key N times, {{ a literal "{".
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys/key.h"

namespace mirqa::platform {

class KeyScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One step of a script: a key pressed count times (0 for {NAME*0}).
struct KeyPresses {
  console::Key key;
  std::size_t count = 1;
};

// Reads a script as it comes, through a buffer of fixed size, and repeats
// a {NAME*N} only as its keys are taken: the memory used is the same for
// any length of script and any N.
class KeyScriptReader {
 public:
  // Puts up to capacity more bytes of the script in buffer and returns how
  // many; 0 at the end of the script. May throw KeyScriptError.
  using Source = std::function<std::size_t(char* buffer, std::size_t capacity)>;

  explicit KeyScriptReader(Source source);
  // A script held in memory, read in place.
  explicit KeyScriptReader(std::string_view script);

  // The next key; nullopt at the end of the script. Throws KeyScriptError
  // naming a bad key when the reading reaches it.
  std::optional<console::Key> NextKey();
  // The next step, its repeat not expanded: checking a whole script costs
  // no more than reading it. Not to be mixed with NextKey.
  std::optional<KeyPresses> NextPresses();
  // True when the next key can be had without reading from the source.
  bool HasBuffered() const { return repeating_.count > 0 || !unread_.empty(); }

 private:
  int Get();  // the next byte, or -1 at the end
  int Peek();
  bool Fill();
  KeyPresses ReadNamed();

  Source source_;
  // Left unwritten until a read fills it: a short script makes only the
  // pages it needs resident.
  std::unique_ptr<char[]> buffer_;
  std::string_view unread_;
  bool ended_ = false;
  KeyPresses repeating_{console::Key::Character(' '), 0};
};

// All keys of a script held in memory. Throws KeyScriptError naming a bad
// key.
std::vector<console::Key> ParseKeyScript(std::string_view script);

}  // namespace mirqa::platform
