// Small helpers shared by the printed reports: how a line item reaches the
// printer. A fixed text is one item that the printer keeps on one line; the
// text a mask makes of a number runs on character by character.
#pragma once

#include <initializer_list>
#include <string_view>

#include "console/console.h"
#include "engine/format/numeric_mask.h"

namespace mirqa::screens {

// Start of a block: 79 hyphens across the page.
inline constexpr std::string_view kSeparatorRule =
    "-------------------------------------------------------------------------------";

// Headings are indented to print column 10.
inline constexpr int kIndentColumn = 10;

inline void PrintPlain(console::Console& console, std::string_view text, bool lineEnd = true) {
  console.PrinterText(text, lineEnd, true);
}

inline void PrintMasked(console::Console& console, std::string_view mask,
                        std::initializer_list<engine::MaskValue> values, bool lineEnd = true) {
  console.PrinterText(engine::FormatWithMask(mask, values), lineEnd, false);
}

inline void PrintEmptyLine(console::Console& console) { PrintPlain(console, ""); }

inline void PrintIndented(console::Console& console, std::string_view text) {
  console.PrinterTab(kIndentColumn);
  PrintPlain(console, text);
}

}  // namespace mirqa::screens
