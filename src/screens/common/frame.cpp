#include "screens/common/frame.h"

#include <string>

#include "screens/common/colours.h"

namespace mirqa::screens {

void DrawKeyBarAndRule(console::Console& console, std::string_view keyBar) {
  console.PlaceCursor(30, 1);
  console.SetTextColour(colour::kTitle);
  console.PrintText(keyBar, false);
  // Row 30 lies outside the default window; the rule is written with the
  // window opened to the whole screen, then the window shrinks.
  console.SetTextWindow(1, 30);
  console.SetTextColour(colour::kHighlight);
  console.PlaceCursor(29, 1);
  console.PrintText(std::string(80, '_'), false);
  console.SetTextWindow(1, 28);
}

}  // namespace mirqa::screens
