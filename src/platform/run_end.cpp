#include "platform/run_end.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <system_error>

#include "console/snapshot/snapshot.h"
#include "platform/png_writer.h"
#include "support/files/output_file.h"

namespace mirqa::platform {
namespace {

constexpr int kDumpFailed = 1;

bool WriteTextFile(const std::string& path, const std::string& text) {
  const std::error_code error = support::WriteOutputFile(path, text);
  if (!error) return true;
  std::cerr << "mirqa: cannot write " << path << ": " << error.message() << "\n";
  return false;
}

// The dumps asked for on the command line; false when any of them could not
// be written (each is still tried).
bool WriteDumps(const Options& options, const console::Console& console) {
  bool written = true;
  if (!options.screenTextPath.empty()) written &= WriteTextFile(options.screenTextPath, console::ScreenText(console));
  if (!options.screenColoursPath.empty())
    written &= WriteTextFile(options.screenColoursPath, console::ScreenColours(console));
  if (!options.screenshotPath.empty()) {
    try {
      WriteIndexedPng(console, options.screenshotPath);
    } catch (const std::exception& error) {
      std::cerr << "mirqa: " << error.what() << "\n";
      written = false;
    }
  }
  return written;
}

}  // namespace

int RunEnding::Finish(const app::ProgramEnd& end) const {
  const bool dumpsWritten = WriteDumps(options_, console_);
  if (presentation_) presentation_->Restore();
  for (const std::string& remark : end.remarks) std::cerr << "mirqa: " << remark << "\n";
  // A dump that could not be written turns a clean end into status 1, so
  // that a script notices; an end that failed keeps its own status.
  return end.status == 0 && !dumpsWritten ? kDumpFailed : end.status;
}

#if MIRQA_END_SCRIPT_IN_PLACE
bool EndsUsedUpScriptInPlace() { return true; }

void EndWhereTheScriptRanOut(const RunEnding& run) {
  run.Console().RestoreDisplay();
  std::exit(run.Finish(app::EndOfUsedUpScript(run.Remarks())));
}
#else
bool EndsUsedUpScriptInPlace() { return false; }
#endif

}  // namespace mirqa::platform
