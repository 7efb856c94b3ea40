// mirqa: start-up of the calculator on the chosen presentation.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/program_run.h"
#include "app/storage/file_store.h"
#include "console/console.h"
#include "console/snapshot/snapshot.h"
#include "engine/inputs/data_text.h"
#include "mirqa_version.h"
#include "platform/devices.h"
#include "platform/headless.h"
#include "platform/options.h"
#include "platform/png_writer.h"
#include "platform/presentations.h"
#include "support/files/output_file.h"

namespace {

using mirqa::platform::Options;
using mirqa::platform::PresentationChoice;
using mirqa::platform::UsageError;

constexpr int kUsageError = 2;
constexpr int kFailure = 255;  // an unexpected failure of the program itself

constexpr int kDumpFailed = 1;

bool WriteTextFile(const std::string& path, const std::string& text) {
  const std::error_code error = mirqa::support::WriteOutputFile(path, text);
  if (!error) return true;
  std::cerr << "mirqa: cannot write " << path << ": " << error.message() << "\n";
  return false;
}

// The dumps asked for on the command line, written however the run ended;
// false when any of them could not be written (each is still tried).
bool WriteDumps(const Options& options, const mirqa::console::Console& console) {
  bool written = true;
  if (!options.screenTextPath.empty())
    written &= WriteTextFile(options.screenTextPath, mirqa::console::ScreenText(console));
  if (!options.screenColoursPath.empty())
    written &= WriteTextFile(options.screenColoursPath, mirqa::console::ScreenColours(console));
  if (!options.screenshotPath.empty()) {
    try {
      mirqa::platform::WriteIndexedPng(console, options.screenshotPath);
    } catch (const std::exception& error) {
      std::cerr << "mirqa: " << error.what() << "\n";
      written = false;
    }
  }
  return written;
}

// A dump that could not be written turns a clean end into status 1, so that
// a script notices; a failure that ended the program keeps its own status.
int WithDumpStatus(int status, bool dumpsWritten) {
  return status == 0 && !dumpsWritten ? kDumpFailed : status;
}

// The presentation the options ask for, or the best one this machine has.
// endOfScript is what a key script's presentation does when the script is
// used up.
std::unique_ptr<mirqa::console::Presentation> ChoosePresentation(const Options& options,
                                                                  std::function<void()> endOfScript) {
  std::string whyNotWindow;
  std::string whyNotTerminal;
  switch (options.presentation) {
    case PresentationChoice::KeyScript:
      return std::make_unique<mirqa::platform::ScriptPresentation>(options.keyScriptPath, std::move(endOfScript));
    case PresentationChoice::Window:
      if (auto window = mirqa::platform::MakeWindowPresentation(whyNotWindow)) return window;
      throw UsageError("no window: " + whyNotWindow);
    case PresentationChoice::Terminal:
      if (auto terminal = mirqa::platform::MakeTerminalPresentation(whyNotTerminal, options.graphics)) return terminal;
      throw UsageError("no terminal: " + whyNotTerminal);
    case PresentationChoice::Automatic:
      break;
  }
  if (auto window = mirqa::platform::MakeWindowPresentation(whyNotWindow)) return window;
  if (auto terminal = mirqa::platform::MakeTerminalPresentation(whyNotTerminal, options.graphics)) return terminal;
  throw UsageError("no display and no terminal (window: " + whyNotWindow + "; terminal: " + whyNotTerminal +
                   "); use --keys FILE to run from a key script");
}

// Where the run's remarks are while it goes on, for a run that ends where
// it stands.
class LiveRemarks : public mirqa::app::RunWatcher {
 public:
  void InputsAt(const mirqa::engine::StoredInputs&) override {}
  void RemarksAt(const std::vector<std::string>& live) override { live_ = &live; }
  std::vector<std::string> Now() const { return live_ ? *live_ : std::vector<std::string>{}; }

 private:
  const std::vector<std::string>* live_ = nullptr;
};

// What --version prints.
std::string VersionLine() {
  std::string line = "mirqa " + std::string(MIRQA_VERSION);
  if (*MIRQA_GIT_COMMIT) line += " (git " + std::string(MIRQA_GIT_COMMIT) + ")";
  return line;
}

int Run(const Options& options) {
  mirqa::console::Console console;
  mirqa::platform::FilePrinter printer(options.printerPath, mirqa::platform::kPrinterWait, options.printerEncoding);
  mirqa::platform::SystemClock systemClock;
  std::unique_ptr<mirqa::platform::FixedClock> fixedClock;
  console.AttachPrinter(&printer);
  if (options.clock) {
    fixedClock = std::make_unique<mirqa::platform::FixedClock>(*options.clock);
    console.AttachClock(fixedClock.get());
  } else {
    console.AttachClock(&systemClock);
  }

  mirqa::platform::CatchEndSignals();
  mirqa::app::ProgramEnd end;
  LiveRemarks liveRemarks;
  std::unique_ptr<mirqa::console::Presentation> presentation;
  // What follows the run however it ended: the dumps, the user's display
  // back, then what happened that the screen did not say.
  const auto finish = [&]() {
    const bool dumpsWritten = WriteDumps(options, console);
    presentation->Restore();
    for (const std::string& remark : end.remarks) std::cerr << "mirqa: " << remark << "\n";
    return WithDumpStatus(end.status, dumpsWritten);
  };
  // A used-up key script ends the program where it stands, as the run loop
  // would have: display restored, inputs not saved. Nothing on the way back
  // holds anything still to be written.
  const auto endOfScript = [&]() {
    console.RestoreDisplay();
    end.remarks = liveRemarks.Now();
    std::exit(finish());
  };
  presentation = ChoosePresentation(options, endOfScript);
  console.AttachPresentation(presentation.get());
  try {
    mirqa::app::FileStore store(mirqa::engine::kDataFileName);
    mirqa::app::RunProgramInto(console, store, end, &liveRemarks);
  } catch (...) {
    WriteDumps(options, console);
    presentation->Restore();
    throw;
  }
  return finish();
}

}  // namespace

int main(int argc, char** argv) {
  // A printer pipe whose reader went away, or a file grown past the size
  // limit, is a device error, not a reason for the kernel to end the program.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    const mirqa::platform::Invocation invocation = mirqa::platform::ReadCommandLine(argc, argv, VersionLine());
    if (invocation.status) return *invocation.status;
    return Run(invocation.options);
  } catch (const UsageError& error) {
    std::cerr << "mirqa: " << error.what() << "\n";
    return kUsageError;
  } catch (const std::exception& error) {
    std::cerr << "mirqa: " << error.what() << "\n";
    return kFailure;
  }
}
