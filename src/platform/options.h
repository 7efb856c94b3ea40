// The command line. Options only choose how the console is presented and
// where the printer and the clock are; the program itself takes none.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.h"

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
  std::optional<console::LocalTime> clock;
  std::string screenTextPath;
  std::string screenColoursPath;
  std::string screenshotPath;
  bool help = false;
  bool version = false;
};

// Throws UsageError with a one-line reason.
Options ParseOptions(const std::vector<std::string>& arguments);

// "YYYY-MM-DDTHH:MM:SS[.cc]"; nullopt when malformed.
std::optional<console::LocalTime> ParseClock(const std::string& text);

const char* UsageText();

}  // namespace mirqa::platform
