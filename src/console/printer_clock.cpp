// STUB: to be replaced.
#include "console/console.h"
namespace mirqa::console {
void Console::PrinterText(std::string_view, bool, bool) {}
void Console::PrinterTab(int) {}
std::string Console::DateText() { return "01-01-2000"; }
std::string Console::TimeText() { return "00:00:00"; }
}  // namespace mirqa::console
