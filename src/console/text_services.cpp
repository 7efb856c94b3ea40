// STUB: to be replaced.
#include "console/console.h"
namespace mirqa::console {
Palette StandardPalette() { return {}; }
Console::Console() { palette_ = StandardPalette(); }
void Console::SetDisplayMode() {}
void Console::RestoreDisplay() { restored_ = true; }
void Console::SetPaletteColour(int, std::int32_t) {}
void Console::SetTextWindow(int top, int bottom) { windowTop_ = top; windowBottom_ = bottom; }
void Console::PlaceCursor(int row, int column) { cursorRow_ = row; cursorColumn_ = column; }
void Console::SetTextColour(int attribute) { textColour_ = attribute; }
void Console::PrintText(std::string_view, bool, bool) {}
void Console::ClearScreen(int) {}
std::string Console::PollKey() {
  if (keys_.empty()) throw SessionEnd{false};
  std::string k = keys_.front(); keys_.pop_front(); return k;
}
float Console::ReadNumber(std::string_view) { return 0; }
std::int16_t Console::ReadWholeNumber(std::string_view) { return 0; }
void Console::PrinterText(std::string_view, bool, bool) {}
void Console::PrinterTab(int) {}
std::string Console::DateText() { return "01-01-2000"; }
std::string Console::TimeText() { return "00:00:00"; }
}  // namespace mirqa::console
