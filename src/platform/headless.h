// The headless presentation: keys come from a key script, nothing is shown.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/presentation/presentation.h"
#include "platform/key_script.h"

namespace mirqa::platform {

// The script is read as the program takes its keys, so neither its length
// nor its repeat counts cost memory. When the program asks for a key after
// the last one, the session ends without saving (as the end of a script
// should): usedUp runs there, where the program stands, and is expected to
// end the process; without it (or should it return) SessionEnd is thrown
// to the run loop instead.
class ScriptPresentation : public console::Presentation {
 public:
  // Opens the script: a file, or standard input for "-". Throws UsageError
  // when it cannot be read; a script in a regular file is checked whole
  // first, so that an unknown key name stops the program before it starts.
  // Elsewhere (a pipe, a terminal, a device) a bad name is a UsageError
  // when the reading reaches it.
  explicit ScriptPresentation(const std::string& path, std::function<void()> usedUp = {});
  ~ScriptPresentation() override;
  ScriptPresentation(const ScriptPresentation&) = delete;
  ScriptPresentation& operator=(const ScriptPresentation&) = delete;

  void Present(const console::FrameView&) override {}
  void WaitForKeys(console::KeySink& keys) override;

 private:
  std::string path_;
  int fd_ = -1;
  bool ownsFd_ = false;
  std::unique_ptr<KeyScriptReader> reader_;
  std::string laterError_;
  std::function<void()> usedUp_;
};

}  // namespace mirqa::platform
