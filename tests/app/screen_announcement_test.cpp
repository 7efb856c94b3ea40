#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/program_run.h"
#include "console/console.h"

namespace mirqa::app {
namespace {

// Gives the program one key at each wait and notes what the console says
// is on the screen while the program waits.
class OneKeyAtATime : public console::Presentation {
 public:
  explicit OneKeyAtATime(std::vector<std::string> keys) : keys_(std::move(keys)) {}
  void Present(const console::Console&) override {}
  void WaitForKeys(console::Console& console) override {
    seen.push_back(console.ScreenName() + (console.InLineEntry() ? " entry" : ""));
    if (next_ == keys_.size()) throw console::SessionEnd{false};
    console.PushKey(keys_[next_++]);
  }
  std::vector<std::string> seen;

 private:
  std::vector<std::string> keys_;
  std::size_t next_ = 0;
};

class NoStore : public InputStore {
 public:
  std::optional<engine::StoredInputs> Load() override { return engine::StoredInputs{}; }
  void Save(const engine::StoredInputs&) override {}
};

TEST(ScreenAnnouncement, FollowsTheScreenAndTheLineEntry) {
  const std::string f1 = console::ExtendedKey(console::scan::kF1);
  const std::string f2 = console::ExtendedKey(console::scan::kF2);
  const std::string esc(1, console::kEscKey);
  OneKeyAtATime presentation({"5", "1", "4", "\r", f2, "4", "3", "\r", esc, f1, " ", esc});
  auto screen = std::make_unique<console::Console>();
  screen->AttachPresentation(&presentation);
  NoStore store;
  RunProgram(*screen, store);
  const std::vector<std::string> expected = {
      "main",       "main entry",       "main entry",       "main entry", "main", "microstrip",
      "microstrip entry", "microstrip entry", "microstrip", "main", "information", "information", "main"};
  EXPECT_EQ(presentation.seen, expected);
}

}  // namespace
}  // namespace mirqa::app
