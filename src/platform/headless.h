// The headless presentation: keys come from a key script, nothing is shown.
#pragma once

#include <string>
#include <vector>

#include "console/keys/key.h"
#include "console/presentation/presentation.h"

namespace mirqa::platform {

// All keys are queued up front; when the program asks for a key after the
// last one, the session ends without saving (as the end of a script should).
class ScriptPresentation : public console::Presentation {
 public:
  void Present(const console::FrameView&) override {}
  void WaitForKeys(console::KeySink&) override { throw console::SessionEnd{false}; }
};

// Reads a key script from a file, or standard input for "-". Throws
// UsageError when it cannot be read or names an unknown key.
std::vector<console::Key> LoadKeyScript(const std::string& path);

}  // namespace mirqa::platform
