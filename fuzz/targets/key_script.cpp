// Key scripts: any text either parses into keys or is a usage error.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 4096));
  try {
    for (const mirqa::console::Key key : mirqa::platform::ParseKeyScript(script)) {
      const std::string text = key.ConsoleText();
      if (text.empty() || text.size() > 2) std::abort();
    }
  } catch (const mirqa::platform::KeyScriptError&) {
  }
  return 0;
}
