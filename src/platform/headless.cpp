#include "platform/headless.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "platform/key_script.h"
#include "platform/options.h"

namespace mirqa::platform {

std::vector<console::Key> LoadKeyScript(const std::string& path) {
  std::string script;
  if (path == "-") {
    script.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw UsageError("cannot read key script '" + path + "'");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw UsageError("cannot read key script '" + path + "'");
    script = text.str();
  }
  try {
    return ParseKeyScript(script);
  } catch (const KeyScriptError& error) {
    throw UsageError(error.what());
  }
}

}  // namespace mirqa::platform
