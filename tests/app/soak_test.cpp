// A key soak: the whole program driven by a long random key sequence from a
// fixed seed. Every key the program knows, random characters and numbers of
// every kind; the program must consume them all without crashing, hanging
// or storing a value that is not finite, and every mirqa2.dat it writes must
// read back to the same values. MIRQA_SOAK_KEYS sets the length (tools/soak).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_run.h"
#include "app/storage/file_store.h"
#include "console/console.h"
#include "console/presentation/presentation.h"
#include "engine/inputs/data_text.h"
#include "engine/inputs/data_text.h"

namespace mirqa::app {
namespace {

class DiscardingPrinter : public console::PrinterPort {
 public:
  void Send(std::string_view bytes) override { sent += bytes.size(); }
  std::size_t sent = 0;
};

class FixedClock : public console::ClockSource {
 public:
  console::LocalTime Now() override { return {2026, 12, 22, 12, 0, 0, 0}; }
};

// Feeds one random key (or one typed number with its Enter) whenever the
// program waits, until the budget is spent.
class RandomKeys : public console::Presentation {
 public:
  RandomKeys(std::uint32_t seed, std::size_t keys) : rng_(seed), remaining_(keys) {}

  void Present(const console::FrameView&) override {}
  void WaitForKeys(console::KeySink& console) override {
    if (remaining_ == 0) throw console::SessionEnd{false};
    for (const console::Key key : NextKeys()) {
      console.PushKey(key);
      if (remaining_ > 0) --remaining_;
    }
  }
  std::size_t Remaining() const { return remaining_; }

 private:
  std::vector<console::Key> NextKeys() {
    const int kind = Pick(100);
    if (kind < 30) return {console::Key::Extended(kScans[Pick(std::size(kScans))])};
    if (kind < 55) return {console::Key::Character(kProgramKeys[Pick(sizeof(kProgramKeys) - 1)])};
    if (kind < 85) return Number();
    return {console::Key::Character(static_cast<char>(32 + Pick(95)))};
  }

  std::vector<console::Key> Number() {
    static const char* const kNumbers[] = {
        "1e39", "-1e39", "1e-46", "3.4028236e38", "123456789012", "-0", "0", "", " ", "abc", "1,2", "3.5.5",
        "1e", "+.5", "-.5e-3", "1d2", "12abc", "-25", "50", ".25", "145", "0.66", "9999999", "1e300", "-1e-300"};
    std::string text = kNumbers[Pick(std::size(kNumbers))];
    if (Pick(4) == 0) text = std::to_string(static_cast<int>(Pick(20001)) - 10000);
    std::vector<console::Key> keys;
    for (char c : text) keys.push_back(console::Key::Character(c));
    keys.push_back(console::Key::Character(console::kEnterKey));
    return keys;
  }

  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

  static constexpr int kScans[] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83};
  static constexpr char kProgramKeys[] = "123456zZsrRxXfvEehtwdnN \x1b\r\b\tSAHF";

  std::mt19937 rng_;
  std::size_t remaining_;
};

std::size_t SoakKeys() {
  if (const char* text = std::getenv("MIRQA_SOAK_KEYS")) return std::strtoull(text, nullptr, 10);
  return 200'000;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void ExpectFiniteAndStable(const std::string& file) {
  const auto inputs = engine::ParseStoredInputs(file);
  ASSERT_TRUE(inputs.has_value()) << file;
  for (float v : {inputs->zo, inputs->sLambda, inputs->rs, inputs->xs, inputs->f, inputs->fWork, inputs->vf,
                  inputs->tuneIncrement, inputs->er, inputs->h, inputs->t, inputs->w, inputs->dw}) {
    ASSERT_TRUE(std::isfinite(v)) << file;
  }
  // Written and read back, the values stay the same to the seven digits
  // the file keeps (a float needs up to nine to come back exactly).
  const auto again = engine::ParseStoredInputs(engine::FormatStoredInputs(*inputs));
  ASSERT_TRUE(again.has_value());
  const float before[] = {inputs->zo, inputs->sLambda, inputs->rs, inputs->xs, inputs->f, inputs->fWork, inputs->vf,
                          inputs->tuneIncrement, inputs->er, inputs->h, inputs->t, inputs->w, inputs->dw};
  const float after[] = {again->zo, again->sLambda, again->rs, again->xs, again->f, again->fWork, again->vf,
                         again->tuneIncrement, again->er, again->h, again->t, again->w, again->dw};
  for (std::size_t i = 0; i < std::size(before); ++i) {
    EXPECT_NEAR(after[i], before[i], 1e-6 * std::fabs(before[i])) << file;
  }
  EXPECT_EQ(again->n, inputs->n);
}

TEST(KeySoak, RandomKeysFromAFixedSeed) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("mirqa-soak-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string dataFile = (dir / "mirqa2.dat").string();

  RandomKeys keys(20261222, SoakKeys());
  DiscardingPrinter printer;
  FixedClock clock;
  int runs = 0;
  while (keys.Remaining() > 0) {
    console::Console console;
    console.AttachPresentation(&keys);
    console.AttachPrinter(&printer);
    console.AttachClock(&clock);
    const std::size_t before = keys.Remaining();
    FileStore store(dataFile);
    ASSERT_EQ(RunProgram(console, store).status, 0);
    ++runs;
    if (fs::exists(dataFile)) ExpectFiniteAndStable(ReadFile(dataFile));
    if (HasFatalFailure()) break;
    ASSERT_LT(keys.Remaining(), before + 1) << "every run consumes keys";
  }
  EXPECT_GT(runs, 1) << "F7 ended runs along the way";
  EXPECT_GT(printer.sent, 0u);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace mirqa::app
