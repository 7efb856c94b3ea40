// STUB: to be replaced.
#include "console/console.h"
namespace mirqa::console {
// The six graphics calls here have empty bodies: each returns at once, ignores its arguments and
// leaves the screen, viewport and world window as they were.
void Console::SetGraphicsViewport(int, int, int, int, int, int) {}
void Console::SetWorldWindow(float, float, float, float) {}
void Console::DrawLine(float, float, float, float, int) {}
void Console::DrawCircle(float, float, float, int, std::optional<float>, std::optional<float>, std::optional<float>) {}
void Console::SetPixel(float, float, std::optional<int>) {}
void Console::DrawStrokes(std::string_view) {}
}  // namespace mirqa::console
