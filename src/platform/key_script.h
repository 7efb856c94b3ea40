// The key script of the headless runner: every character is one key press
// as it stands (a line feed is Enter, a carriage return is ignored),
// {NAME} a named key, {NAME*N} the same key N times, {{ a literal "{".
#pragma once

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

// The keys of a script. Throws KeyScriptError naming a bad key.
std::vector<console::Key> ParseKeyScript(std::string_view script);

}  // namespace mirqa::platform
