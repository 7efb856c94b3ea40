#include <cmath>
#include <string>
#include <variant>

#include "engine/format/number_text.h"
#include "engine/format/numeric_mask.h"
#include "screens/common/colours.h"
#include "screens/microstrip/screen_state.h"
#include "screens/microstrip/width_row.h"
#include "screens/reports/reports.h"

namespace mirqa::screens {
namespace {

constexpr int kRuleRow = 14;
constexpr int kFirstTableRow = 15;
constexpr int kLastTableRow = 27;

// Below the panel: an empty row, the header on row 13, the rule on row 14;
// the rows follow from row 15 at the text position.
void PrintTableHead(console::Console& console) {
  console.PrintText("");
  console.PrintText(kWidthTableHeader);
  console.PlaceCursor(kRuleRow, 2);
  console.SetTextColour(colour::kTitle);
  console.PrintText(std::string(78, '\xC4'));
  console.SetTextColour(colour::kText);
}

void PrintRow(console::Console& console, float widthMils, float widthMm, const engine::MicrostripResult& result) {
  console.PrintText(FormatWidthRow(widthMils, widthMm, result.zo, result.vf), true, false);
}

// One row in millimetres: the inputs themselves are computed on (and get
// any zero replaced), and w moves on by dw.
bool MillimetreRow(ScreenState& screen, bool first) {
  MicrostripRefs& in = screen.refs;
  const engine::WidthOutcome outcome = engine::ComputeWidth(in.er, in.h, in.t, in.w, engine::UnitSystem::Millimetres);
  if (const auto* failed = std::get_if<engine::RatioOutOfRange>(&outcome)) {
    ShowRatioOutOfRange(screen.console, failed->ratio);
    return false;
  }
  const auto& result = std::get<engine::MicrostripResult>(outcome);
  PrintRow(screen.console, engine::Converted(in.w, engine::kMmToMils), in.w, result);
  if (first) screen.firstRow = {result.zo, result.vf, in.w};
  in.w = engine::ToStoredFloat(static_cast<long double>(in.w) + in.dw);  // saturates, never infinite
  return true;
}

// One row in mils: the working values are computed on; the inputs' w keeps
// the width of the row just shown, in mm.
bool MilsRow(ScreenState& screen, bool first) {
  MilsValues& mils = screen.mils;
  const engine::WidthOutcome outcome = engine::ComputeWidth(screen.refs.er, mils.h, mils.t, mils.w, engine::UnitSystem::Mils);
  if (const auto* failed = std::get_if<engine::RatioOutOfRange>(&outcome)) {
    ShowRatioOutOfRange(screen.console, failed->ratio);
    return false;
  }
  const auto& result = std::get<engine::MicrostripResult>(outcome);
  screen.refs.w = engine::Converted(mils.w, engine::kMilsToMm);
  PrintRow(screen.console, mils.w, screen.refs.w, result);
  if (first) screen.firstRow = {result.zo, result.vf, screen.refs.w};
  mils.w = engine::ToStoredFloat(static_cast<long double>(mils.w) + mils.dw);
  return true;
}

}  // namespace

TableEnd ComputeWidthTable(ScreenState& screen) {
  if (screen.units == engine::UnitSystem::Mils) {
    PrintUnitLabel(screen.console, engine::UnitSystem::Mils);
    PrintPanelTitle(screen.console);
  }
  PrintInputPanel(screen);
  PrintTableHead(screen.console);
  for (int row = 1; row <= screen.refs.n; ++row) {
    const bool first = row == 1;
    const bool printed = screen.units == engine::UnitSystem::Millimetres ? MillimetreRow(screen, first) : MilsRow(screen, first);
    if (!printed) return TableEnd::RatioOutOfRange;
  }
  return TableEnd::Completed;
}

void ClearTableArea(console::Console& console) {
  // Column 80 is left as it is.
  const std::string blank(79, ' ');
  for (int row = kFirstTableRow; row <= kLastTableRow; ++row) {
    console.PlaceCursor(row, 1);
    console.PrintText(blank, false);
  }
}

void TransferFirstRow(ScreenState& screen) {
  // A NaN or infinite figure would replace the user's line data by nothing
  // that can be saved; the line keeps its value then.
  if (std::isfinite(screen.firstRow.zo)) screen.refs.zo = screen.firstRow.zo;
  if (std::isfinite(screen.firstRow.vf)) screen.refs.vf = screen.firstRow.vf;
  console::Console& console = screen.console;
  console.SetTextColour(colour::kText);
  console.PlaceCursor(kFirstTableRow, 65);
  console.PrintText("    <-  Zo, vf ");
  console.PlaceCursor(kFirstTableRow + 1, 65);
  console.PrintText("        saved  ");
}

void TransferAndReport(ScreenState& screen) {
  TransferFirstRow(screen);
  MicrostripRefs& in = screen.refs;
  screens::MicrostripReportValues values;
  if (screen.units == engine::UnitSystem::Mils) {
    WriteBackFromMils(screen, false);
    values.hMils = screen.mils.h;
    values.tMils = screen.mils.t;
  } else {
    values.hMils = engine::Converted(in.h, engine::kMmToMils);
    values.tMils = engine::Converted(in.t, engine::kUmToMils);
  }
  values.zo = screen.firstRow.zo;
  values.er = in.er;
  values.widthMm = screen.firstRow.widthMm;
  values.widthMils = engine::Converted(screen.firstRow.widthMm, engine::kMmToMils);
  values.vf = screen.firstRow.vf;
  values.hMm = in.h;
  values.tUm = in.t;
  screens::PrintMicrostripReport(screen.console, values);
  screens::AnnounceReport(screen.console, "microstrip report");
}

void ShowRatioOutOfRange(console::Console& console, float ratio) {
  // Empty lines only move down a row: nothing of the table behind is erased.
  console.PrintText("");
  console.PrintText("     ***ERROR CONDITION***");
  console.PrintText("");
  console.PrintText("     W/H RATIO OUT OF RANGE");
  console.PrintText("");
  console.PrintText(engine::FormatWithMask("     W/H = ###.###^^^^ ", {ratio}), true, false);
  console.PrintText("");
  console.PrintText("     EQUATIONS ACCURATE FOR .05 < W/H < 20");
}

}  // namespace mirqa::screens
