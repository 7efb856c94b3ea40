#include "line/tuning.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/number_text.h"
#include "console/numeric_mask.h"
#include "console/screen_items.h"

namespace mirqa::line {
namespace {

constexpr int kPromptRow = 14;
constexpr int kPromptColumn = 4;
constexpr int kPromptColour = 14;
constexpr int kTextColour = 7;
constexpr int kMarkColumn = 33;
constexpr std::string_view kMarkBlank = "          ";          // 10
constexpr std::string_view kPromptBlank = "             ";      // 13: covers "Trimm:"

// One tunable input: where the input panel shows it and how an arrow step
// and the Ins mark print it. The step masks have one integer digit fewer than
// the panel's own and end in the same column.
struct TuneInput {
  int row;
  int column;
  std::string_view stepMask;
  std::string_view markMask;
  float stepFactor;  // times the direction and the tuning increment
};

// Indexed by tuneTarget - 1.
constexpr std::array<TuneInput, 5> kTuneInputs = {{
    {5, 16, "####.##", "(####.##)", 0.1f},      // Zo, ohm
    {6, 18, "##.####", "(###.####)", 0.001f},   // s/lambda, wavelengths
    {7, 16, "####.##", "(####.##)", 0.1f},      // Rs, ohm
    {8, 16, "####.##", "(####.##)", 0.1f},      // Xs, ohm
    {10, 15, "#####.##", "(#####.##)", 1.0f},   // f, MHz
}};

const TuneInput* FindTuneInput(int target) {
  if (target < 1 || target > static_cast<int>(kTuneInputs.size())) return nullptr;
  return &kTuneInputs[static_cast<std::size_t>(target - 1)];
}

// The stored input a target steps; f is the entered frequency, not fWork.
float* TunedValue(app::StoredInputs& inputs, int target) {
  switch (target) {
    case 1: return &inputs.zo;
    case 2: return &inputs.sLambda;
    case 3: return &inputs.rs;
    case 4: return &inputs.xs;
    case 5: return &inputs.f;
    default: return nullptr;
  }
}

// The keys of the Ins dialogue: the digit or the lower-case letter of an
// input. Capitals, vf and Esc are not choices.
std::optional<int> TuneChoice(const std::string& key) {
  static constexpr std::array<std::string_view, 5> kDigits = {"1", "2", "3", "4", "5"};
  static constexpr std::array<std::string_view, 5> kLetters = {"z", "s", "r", "x", "f"};
  for (std::size_t i = 0; i < kDigits.size(); ++i) {
    if (key == kDigits[i] || key == kLetters[i]) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

}  // namespace

void ChooseTuneInput(app::Program& program) {
  console::Console& console = program.console;
  console.SetTextColour(kPromptColour);
  console.PlaceCursor(kPromptRow, kPromptColumn);
  console.PrintText("Trimm:");
  console.SetTextColour(kTextColour);

  // No way out but a choice: every other key is read and dropped.
  std::optional<int> choice;
  while (!(choice = TuneChoice(console.PollKey()))) {
  }

  program.tuneTarget = *choice;
  ClearTuneMarks(console);
  const TuneInput& input = *FindTuneInput(*choice);
  // The value as it stands now; later steps leave this mark alone, so it
  // keeps the starting point in view.
  console::PrintMaskedAt(console, input.row, kMarkColumn, input.markMask, *TunedValue(program.inputs, *choice));
  console.PlaceCursor(kPromptRow, kPromptColumn);
  console.PrintText(kPromptBlank);
}

void TuneStep(app::Program& program, int direction) {
  const TuneInput* input = FindTuneInput(program.tuneTarget);
  float* value = TunedValue(program.inputs, program.tuneTarget);
  if (input == nullptr || value == nullptr) return;  // e.g. after a vf entry

  const long double change =
      static_cast<long double>(direction) * program.inputs.tuneIncrement * input->stepFactor;
  // Stepping on and on saturates at the largest float instead of reaching
  // infinity, which the data file could not keep.
  *value = console::ToStoredFloat(*value + change);
  if (program.tuneTarget == 5) program.inputs.fWork = program.inputs.f;
  console::PrintMaskedAt(program.console, input->row, input->column, input->stepMask, *value);
}

void ClearTuneMarks(console::Console& console) {
  for (int row : {5, 6, 7, 8, 10}) {
    console.PlaceCursor(row, kMarkColumn);
    console.PrintText(kMarkBlank);
  }
}

}  // namespace mirqa::line
