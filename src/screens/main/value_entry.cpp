#include "screens/main/value_entry.h"

#include <array>
#include <string_view>

#include "engine/format/numeric_mask.h"
#include "screens/common/colours.h"
#include "screens/common/screen_items.h"
#include "screens/main/recalculate.h"

namespace mirqa::screens {
namespace {

struct LineEntry {
  std::string_view prompt;
  int row;
  int column;
  std::string_view mask;  // one integer digit fewer than the panel's, same last column
  int tuneTarget;
};

// Indexed by input number - 1.
constexpr std::array<LineEntry, 6> kEntries = {{
    {"Zo / ohm :", 5, 16, "####.##", 1},
    {"s / lambda :", 6, 18, "##.####", 2},
    {"Rs / ohm :", 7, 16, "####.##", 3},
    {"Xs / ohm :", 8, 16, "####.##", 4},
    {"f / MHz :", 10, 15, "#####.##", 5},
    {"v / c :", 12, 19, "#.####", 7},  // vf: a target that steps nothing
}};

constexpr int kPromptRow = 14;
constexpr int kPromptColumn = 4;
constexpr std::string_view kPromptBlank = "                      ";  // 22: columns 4..25

// Stores an entered value; returns the value to reprint.
float StoreEntry(engine::StoredInputs& inputs, int input, float value) {
  switch (input) {
    case 1: return inputs.zo = value;
    case 2: return inputs.sLambda = value;
    case 3: return inputs.rs = value;
    case 4: return inputs.xs = value;
    case 5:
      // A frequency of 0 or below is refused; the working frequency follows f.
      if (value > 0) inputs.f = value;
      return inputs.fWork = inputs.f;
    default: return inputs.vf = value;
  }
}

}  // namespace

void ReadAndStoreInput(Program& program, int input, bool highlight) {
  console::Console& console = program.console;
  const LineEntry& entry = kEntries.at(static_cast<std::size_t>(input - 1));

  if (highlight) console.SetTextColour(colour::kHighlight);
  console.PlaceCursor(kPromptRow, kPromptColumn);
  const float value = console.ReadNumber(entry.prompt);
  const float shown = StoreEntry(program.inputs, input, value);

  console.SetTextColour(colour::kText);
  screens::PrintMaskedAt(console, entry.row, entry.column, entry.mask, shown);
  screens::PrintTextAt(console, kPromptRow, kPromptColumn, kPromptBlank);
  program.tuneTarget = entry.tuneTarget;
}

Flow EnterInput(Program& program, int input, bool highlight) {
  ReadAndStoreInput(program, input, highlight);
  return screens::Recalculate(program);
}

}  // namespace mirqa::screens
