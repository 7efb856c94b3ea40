#include "screens/main/screen_frame.h"

#include <array>
#include <string>

#include "engine/format/numeric_mask.h"
#include "screens/common/colours.h"
#include "screens/common/frame.h"
#include "screens/common/screen_items.h"

namespace mirqa::screens {
namespace {

constexpr char kKeyBar[] =
    "    < F1 > info   < F2 > microstrip calculation       < F7 > exit       XALIP";
constexpr char kBandCharacter[] = "\xB0";  // light shade
constexpr char kTitle[] = " M I R Q A ";
constexpr char kHeading[] = "For line and termination:";
constexpr char kOhmSign[] = "\xEA";


// A click on an input's line starts its entry, as its number key does.
void SetInputClickTargets(console::Console& console) {
  constexpr std::array<int, 6> kInputRows = {5, 6, 7, 8, 10, 12};
  for (std::size_t i = 0; i < kInputRows.size(); ++i) {
    console.SetClickTarget(kInputRows[i], 4, 27, console::Key::Character(static_cast<char>('1' + i)));
  }
}

}  // namespace

void DrawScreenFrame(console::Console& console) {
  DrawKeyBarAndRule(console, kKeyBar);

  for (int column = 1; column <= 43; ++column) {
    console.PlaceCursor(1, column);
    console.PrintText(kBandCharacter);
  }
  console.SetTextColour(colour::kTitle);
  console.PlaceCursor(1, 16);
  console.PrintText(kTitle);

  console.SetTextColour(colour::kText);
  console.PlaceCursor(3, 5);
  console.PrintText(kHeading);
}

void DrawInputPanel(console::Console& console, const engine::StoredInputs& inputs) {
  for (int row : {5, 7, 8}) {
    console.PlaceCursor(row, 24);
    console.PrintText(kOhmSign);
  }
  screens::PrintMaskedAt(console, 5, 4, "1. Zo:     #####.## ", inputs.zo);
  screens::PrintMaskedAt(console, 6, 4, "2. s/lambda: ###.####  ", inputs.sLambda);
  screens::PrintMaskedAt(console, 7, 4, "3. Rs:     #####.## ", inputs.rs);
  screens::PrintMaskedAt(console, 8, 4, "4. Xs:     #####.## ", inputs.xs);
  screens::PrintMaskedAt(console, 10, 4, "5. f :    ######.## MHz", inputs.f);
  screens::PrintMaskedAt(console, 12, 4, "6. vf:         #.####", inputs.vf);
  SetInputClickTargets(console);
}


}  // namespace mirqa::screens
