// The error trap's reset keeps the screen as at start-up and is told
// outside it: in the console's notice while the program runs, and in the
// remarks for standard error once it ends.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/program_run.h"
#include "console/console.h"
#include "support/console_fixture.h"

namespace mirqa::app {
namespace {

class OutOfPaper : public console::PrinterPort {
 public:
  void Send(std::string_view) override { throw console::DeviceError("Out of paper"); }
};

// Keeps the inputs in memory; saves fail once failSaves is set, as a full
// disk does.
class MemoryStore : public InputStore {
 public:
  std::optional<engine::StoredInputs> Load() override { return kept; }
  void Save(const engine::StoredInputs& inputs) override {
    if (failSaves) throw console::DeviceError("Disk full", "cannot save mirqa2.dat: No space left on device");
    kept = inputs;
  }
  engine::StoredInputs kept;
  bool failSaves = false;
};

TEST(ErrorTrap, ResetIsAnnouncedOutsideTheScreen) {
  console::Console console;
  OutOfPaper printer;
  console.AttachPrinter(&printer);
  MemoryStore store;
  store.kept.zo = 75;
  const std::uint64_t before = console.NoticeSerial();
  testing::Type(console, "{F6}{F7}");
  const ProgramEnd end = RunProgramToEnd(console, store);
  EXPECT_EQ(end.status, 0);
  const std::string reset = "printer: Out of paper; inputs reset to defaults";
  EXPECT_EQ(end.remarks, std::vector<std::string>{reset});
  EXPECT_EQ(console.Notice(), reset);
  EXPECT_GT(console.NoticeSerial(), before);
  EXPECT_EQ(store.kept, engine::StoredInputs{}) << "the defaults are what F7 saves";
}

TEST(ErrorTrap, EveryFailureIsNamedOnceTheProgramEnds) {
  struct Case {
    std::string keys;
    bool failSaves;
    int status;
    std::vector<std::string> remarks;
  };
  const Case cases[] = {
      // The second failure ends the program after the trap's reset.
      {"{F6}{F6}x", false, 255,
       {"printer: Out of paper; inputs reset to defaults", "printer: Out of paper"}},
      // F7 that cannot save runs the trap, and the second F7 ends the program.
      {"{F7}{F7}x", true, 255,
       {"cannot save mirqa2.dat: No space left on device; inputs reset to defaults",
        "cannot save mirqa2.dat: No space left on device"}},
  };
  for (const Case& c : cases) {
    console::Console console;
    OutOfPaper printer;
    console.AttachPrinter(&printer);
    MemoryStore store;
    store.failSaves = c.failSaves;
    testing::Type(console, c.keys);
    const ProgramEnd end = RunProgramToEnd(console, store);
    EXPECT_EQ(end.status, c.status) << c.keys;
    EXPECT_EQ(end.remarks, c.remarks) << c.keys;
  }
}

}  // namespace
}  // namespace mirqa::app
