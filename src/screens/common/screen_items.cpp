#include "screens/common/screen_items.h"

namespace mirqa::screens {

void PrintTextAt(console::Console& console, int row, int column, std::string_view text, bool lineEnd) {
  console.PlaceCursor(row, column);
  console.PrintText(text, lineEnd, true);
}

void PrintMaskedAt(console::Console& console, int row, int column, std::string_view mask, engine::MaskValue value, bool lineEnd) {
  console.PlaceCursor(row, column);
  console.PrintText(engine::FormatWithMask(mask, {value}), lineEnd, false);
}

}  // namespace mirqa::screens
