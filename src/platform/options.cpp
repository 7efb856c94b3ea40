#include "platform/options.h"

#include <cstdio>

namespace mirqa::platform {
namespace {

bool IsDigits(const std::string& text, std::size_t from, std::size_t count) {
  if (from + count > text.size()) return false;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

int Number(const std::string& text, std::size_t from, std::size_t count) {
  return std::stoi(text.substr(from, count));
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<console::LocalTime> ParseClock(const std::string& text) {
  // 0123456789012345678901
  // YYYY-MM-DDTHH:MM:SS.cc
  if (text.size() != 19 && text.size() != 22) return std::nullopt;
  if (!IsDigits(text, 0, 4) || text[4] != '-' || !IsDigits(text, 5, 2) || text[7] != '-' ||
      !IsDigits(text, 8, 2) || text[10] != 'T' || !IsDigits(text, 11, 2) || text[13] != ':' ||
      !IsDigits(text, 14, 2) || text[16] != ':' || !IsDigits(text, 17, 2)) {
    return std::nullopt;
  }
  console::LocalTime t;
  t.year = Number(text, 0, 4);
  t.month = Number(text, 5, 2);
  t.day = Number(text, 8, 2);
  t.hour = Number(text, 11, 2);
  t.minute = Number(text, 14, 2);
  t.second = Number(text, 17, 2);
  if (text.size() == 22) {
    if (text[19] != '.' || !IsDigits(text, 20, 2)) return std::nullopt;
    t.hundredths = Number(text, 20, 2);
  }
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || t.second > 59) {
    return std::nullopt;
  }
  return t;
}

const char* UsageText() {
  return "usage: mirqa [--window | --terminal | --keys FILE] [--printer PATH]\n"
         "             [--graphics braille|sixel|kitty]\n"
         "             [--clock YYYY-MM-DDTHH:MM:SS[.cc]] [--screen-text FILE]\n"
         "             [--screen-colours FILE] [--screenshot FILE.png] [--help] [--version]\n"
         "\n"
         "  --window            show the calculator in a desktop window\n"
         "  --terminal          show the calculator in this terminal\n"
         "  --keys FILE         run headless from a key script (- for standard input)\n"
         "  --printer PATH      where printed reports are appended (default mirqa.prn)\n"
         "  --graphics KIND     the terminal's chart: braille, sixel or kitty (default: what\n"
         "                      the terminal supports, braille otherwise)\n"
         "  --clock TIME        a fixed date and time for the report heading\n"
         "  --screen-text FILE  at the end, write the text grid as UTF-8\n"
         "  --screen-colours FILE  at the end, write each cell's colour attribute\n"
         "  --screenshot FILE   at the end, write the screen as an indexed PNG\n"
         "\n"
         "Without a presentation option: a window when a display can be opened,\n"
         "otherwise this terminal. Inputs are kept in mirqa2.dat in the current directory.\n"
         "\n"
         "Exit status: 0 after F7 or the end of a key script, 1 when a --screen-text,\n"
         "--screen-colours or --screenshot file could not be written, 2 for a usage\n"
         "error, 255 after a failure that ends the program.\n";
}

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  bool presentationChosen = false;
  auto choose = [&](PresentationChoice choice, const std::string& option) {
    if (presentationChosen) throw UsageError("only one of --window, --terminal and --keys may be given (" + option + ")");
    presentationChosen = true;
    options.presentation = choice;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw UsageError("option " + arg + " needs a value");
      return arguments[++i];
    };
    if (arg == "--window") {
      choose(PresentationChoice::Window, arg);
    } else if (arg == "--terminal") {
      choose(PresentationChoice::Terminal, arg);
    } else if (arg == "--keys") {
      choose(PresentationChoice::KeyScript, arg);
      options.keyScriptPath = value();
    } else if (arg == "--printer") {
      options.printerPath = value();
    } else if (arg == "--graphics") {
      const std::string& kind = value();
      if (kind == "braille") options.graphics = GraphicsChoice::Braille;
      else if (kind == "sixel") options.graphics = GraphicsChoice::Sixel;
      else if (kind == "kitty") options.graphics = GraphicsChoice::Kitty;
      else throw UsageError("--graphics takes braille, sixel or kitty, not " + kind);
    } else if (arg == "--clock") {
      const std::string& text = value();
      options.clock = ParseClock(text);
      if (!options.clock) throw UsageError("bad --clock value '" + text + "' (expected YYYY-MM-DDTHH:MM:SS[.cc])");
    } else if (arg == "--screen-text") {
      options.screenTextPath = value();
    } else if (arg == "--screen-colours") {
      options.screenColoursPath = value();
    } else if (arg == "--screenshot") {
      options.screenshotPath = value();
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }
  return options;
}

}  // namespace mirqa::platform
