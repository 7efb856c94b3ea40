#include "app/main_screen.h"

#include "app/screen_frame.h"
#include "app/value_entry.h"
#include "chart/chart_grid.h"
#include "console/number_text.h"
#include "help/information_pages.h"
#include "line/transformation.h"
#include "line/tuning.h"
#include "microstrip/microstrip_screen.h"
#include "report/reports.h"

namespace mirqa::app {
namespace {

// Palette levels red + 256 * green + 65536 * blue, each 0..63.
constexpr std::int32_t Levels(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }
constexpr std::int32_t kBackground = Levels(0, 0, 40);
constexpr std::int32_t kRulesAndPrompts = Levels(50, 50, 0);
constexpr std::int32_t kKeyBarAndTitle = Levels(0, 50, 40);

void KeepTuneIncrementInRange(StoredInputs& inputs) {
  if (inputs.tuneIncrement < 0.01f || inputs.tuneIncrement > 100.0f) inputs.tuneIncrement = 1.0f;
}

void SetChartViewport(console::Console& console) {
  console.SetGraphicsViewport(chart::kChartX1, chart::kChartY1, chart::kChartX2, chart::kChartY2,
                              chart::kChartFill, chart::kChartBorder);
}

bool IsExtended(const std::string& key, int scanCode) {
  return key.size() == 2 && key[0] == '\0' && static_cast<unsigned char>(key[1]) == scanCode;
}

// The input a one-character key of the main screen enters, or 0.
int EntryForKey(const std::string& key) {
  if (key.size() != 1) return 0;
  switch (key[0]) {
    case '1': case 'Z': case 'z': return 1;
    case '2': case 's': return 2;
    case '3': case 'R': case 'r': return 3;
    case '4': case 'X': case 'x': return 4;
    case '5': case 'f': return 5;
    case '6': case 'v': return 6;
    default: return 0;
  }
}

// Up and Down have no limit, but saturate at the largest float rather than
// reaching infinity (or 0), so the increment always stays storable.
float ScaledIncrement(float increment, long double factor) {
  return console::ToStoredFloat(static_cast<long double>(increment) * factor);
}

microstrip::MicrostripRefs MicrostripView(StoredInputs& in) {
  return {in.zo, in.vf, in.er, in.h, in.t, in.w, in.dw, in.n};
}

}  // namespace

void ResetChart(console::Console& console) {
  SetChartViewport(console);
  console.SetWorldWindow(-1, -1, 1, 1);
  chart::ChartGrid(console);
}

void DrawMainScreen(Program& program) {
  console::Console& console = program.console;
  KeepTuneIncrementInRange(program.inputs);
  program.tuneTarget = kTuneLength;
  console.SetDisplayMode();
  console.ClearScreen(1);
  console.ClearScreen(0);
  console.SetPaletteColour(0, kBackground);
  console.SetPaletteColour(14, kRulesAndPrompts);
  console.SetPaletteColour(3, kKeyBarAndTitle);
  DrawScreenFrame(console);
  DrawInputPanel(console, program.inputs);
  ResetChart(console);
}

LoopExit MainKeyLoop(Program& program) {
  namespace scan = console::scan;
  console::Console& console = program.console;
  for (;;) {
    const std::string key = console.PollKey();
    if (key.empty()) continue;

    Flow flow = Flow::Poll;
    if (IsExtended(key, scan::kF7)) {
      return LoopExit::Exit;
    } else if (key == " ") {
      console.ClearScreen(1);
      SetChartViewport(console);
      chart::ChartGrid(console);
      flow = line::Recalculate(program);
    } else if (IsExtended(key, scan::kF1)) {
      help::ShowInformationPages(console);
      console.ClearScreen(0);
      return LoopExit::RedrawMainScreen;
    } else if (IsExtended(key, scan::kF2)) {
      console.ClearScreen(1);
      console.ClearScreen(0);
      microstrip::RunMicrostripScreen(console, MicrostripView(program.inputs));
      return LoopExit::RedrawMainScreen;
    } else if (IsExtended(key, scan::kF5)) {
      report::PrintReportHeading(console);
    } else if (IsExtended(key, scan::kF6)) {
      report::PrintLineReport(console, program.inputs, program.result);
    } else if (IsExtended(key, scan::kRight)) {
      line::TuneStep(program, +1);
      flow = line::Recalculate(program);
    } else if (IsExtended(key, scan::kLeft)) {
      line::TuneStep(program, -1);
      flow = line::Recalculate(program);
    } else if (IsExtended(key, scan::kUp)) {
      program.inputs.tuneIncrement = ScaledIncrement(program.inputs.tuneIncrement, 10);
    } else if (IsExtended(key, scan::kDown)) {
      program.inputs.tuneIncrement = ScaledIncrement(program.inputs.tuneIncrement, 0.1L);
    } else if (IsExtended(key, scan::kIns)) {
      line::ChooseTuneInput(program);
    } else if (IsExtended(key, scan::kDel)) {
      console.ClearScreen(1);
      ResetChart(console);
    } else if (const int input = EntryForKey(key); input != 0) {
      flow = EnterInput(program, input, true);
    }
    if (flow == Flow::RedrawMainScreen) return LoopExit::RedrawMainScreen;
  }
}

}  // namespace mirqa::app
