// A presentation for terminal tests: it hands the program one key per wait
// and keeps the cell grid of every frame shown, composed in one charset.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "console/console.h"
#include "platform/terminal/cell_grid.h"

namespace mirqa::platform::terminal {

class RecordingPresentation : public console::Presentation {
 public:
  explicit RecordingPresentation(std::vector<console::Key> keys, Charset charset = Charset::Utf8)
      : keys_(std::move(keys)), charset_(charset) {}
  void Present(const console::FrameView& frame) override { frames.push_back(ComposeCells(frame, charset_)); }
  void WaitForKeys(console::KeySink& console) override {
    if (next_ == keys_.size()) throw console::SessionEnd{false};
    console.PushKey(keys_[next_++]);
  }
  std::vector<CellGrid> frames;

 private:
  std::vector<console::Key> keys_;
  Charset charset_;
  std::size_t next_ = 0;
};

}  // namespace mirqa::platform::terminal
