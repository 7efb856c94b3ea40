#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/program_run.h"
#include "console/console.h"
#include "console/presentation/presentation.h"

namespace mirqa::app {
namespace {

// Gives the program one key at each wait and notes what the console says
// is on the screen while the program waits.
class OneKeyAtATime : public console::Presentation {
 public:
  explicit OneKeyAtATime(std::vector<console::Key> keys) : keys_(std::move(keys)) {}
  void Present(const console::FrameView& frame) override {
    screen = std::string(frame.ScreenName()) + (frame.InLineEntry() ? " entry" : "");
  }
  void WaitForKeys(console::KeySink& sink) override {
    seen.push_back(screen);
    if (live) liveF.push_back(live->f), liveW.push_back(live->w);
    if (next_ == keys_.size()) throw console::SessionEnd{false};
    sink.PushKey(keys_[next_++]);
  }
  std::string screen;
  std::vector<std::string> seen;
  const engine::StoredInputs* live = nullptr;
  std::vector<float> liveF, liveW;

 private:
  std::vector<console::Key> keys_;
  std::size_t next_ = 0;
};

class Watcher : public RunWatcher {
 public:
  explicit Watcher(OneKeyAtATime& presentation) : presentation_(presentation) {}
  void InputsAt(const engine::StoredInputs& live) override { presentation_.live = &live; }

 private:
  OneKeyAtATime& presentation_;
};

class NoStore : public InputStore {
 public:
  std::optional<engine::StoredInputs> Load() override { return engine::StoredInputs{}; }
  void Save(const engine::StoredInputs&) override {}
};

TEST(ProgramWatch, ScreenNameLineEntryAndLiveInputsFollowTheKeys) {
  using console::Key;
  const Key f1 = Key::Extended(console::scan::kF1);
  const Key f2 = Key::Extended(console::scan::kF2);
  const Key esc = Key::Character(console::kEscKey), enter = Key::Character(console::kEnterKey);
  auto c = [](char character) { return Key::Character(character); };
  OneKeyAtATime presentation({c('5'), c('1'), c('4'), enter, f2, c('4'), c('3'), enter, esc, f1, c(' '), esc});
  auto screen = std::make_unique<console::Console>();
  screen->AttachPresentation(&presentation);
  NoStore store;
  Watcher watcher(presentation);
  RunProgram(*screen, store, &watcher);
  const std::vector<std::string> expected = {
      "main",       "main entry",       "main entry",       "main entry", "main", "microstrip",
      "microstrip entry", "microstrip entry", "microstrip", "main", "information", "information", "main"};
  EXPECT_EQ(presentation.seen, expected);
  // The watched inputs are the program's own, changed by each entry (the
  // width table steps w on from 3 by N times dw).
  EXPECT_EQ(presentation.liveF, std::vector<float>({145, 145, 145, 145, 14, 14, 14, 14, 14, 14, 14, 14, 14}));
  EXPECT_EQ(presentation.liveW, std::vector<float>({.25f, .25f, .25f, .25f, .25f, .25f, .25f, .25f, 5, 5, 5, 5, 5}));
}

}  // namespace
}  // namespace mirqa::app
