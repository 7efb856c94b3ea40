// The command line. Without a subcommand, options only choose how the
// console is presented and where the printer and the clock are; the
// subcommands (app/cli) run the calculations without a screen.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/devices.h"

namespace CLI {
class App;
}

namespace mirqa::platform {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class PresentationChoice { Automatic, Window, Terminal, KeyScript };
// How the terminal shows graphics: found out from the terminal, or forced.
enum class GraphicsChoice { Automatic, Braille, Sixel, Kitty };

struct Options {
  PresentationChoice presentation = PresentationChoice::Automatic;
  std::string keyScriptPath;  // "-" is standard input
  std::string printerPath = "mirqa.prn";
  GraphicsChoice graphics = GraphicsChoice::Automatic;
  PrinterEncoding printerEncoding = PrinterEncoding::Cp437;
  std::optional<console::LocalTime> clock;
  std::string screenTextPath;
  std::string screenColoursPath;
  std::string screenshotPath;
};

// The interactive program's options on the command line's parser.
void AddPresentationOptions(CLI::App& app, Options& options);

// Parses a command line without subcommands. Throws UsageError with a
// one-line reason.
Options ParseOptions(const std::vector<std::string>& arguments);

// What main() is to do: end at once with a status (help, the version, a
// usage error or a subcommand that has run), or run the calculator.
struct Invocation {
  std::optional<int> status;
  Options options;
};

// Writes help, the version, usage errors and a subcommand's output to the
// standard streams.
Invocation ReadCommandLine(int argc, char** argv, const std::string& versionLine);

// "YYYY-MM-DDTHH:MM:SS[.cc]"; nullopt when malformed.
std::optional<console::LocalTime> ParseClock(const std::string& text);

}  // namespace mirqa::platform
