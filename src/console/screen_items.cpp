#include "console/screen_items.h"

namespace mirqa::console {

void PrintTextAt(Console& console, int row, int column, std::string_view text, bool lineEnd) {
  console.PlaceCursor(row, column);
  console.PrintText(text, lineEnd, true);
}

void PrintMaskedAt(Console& console, int row, int column, std::string_view mask, MaskValue value, bool lineEnd) {
  console.PlaceCursor(row, column);
  console.PrintText(FormatWithMask(mask, {value}), lineEnd, false);
}

}  // namespace mirqa::console
