// The terminal's frame after one arrow step: bringing the cells up to date
// (braille packed from the raster only where pixels changed) and encoding
// what the terminal must be told. Reports the bytes per frame too.
#include <benchmark/benchmark.h>

#include <string>

#include "console/console.h"
#include "platform/terminal/cell_grid.h"
#include "platform/terminal/frame_encoder.h"
#include "screens/main/main_screen.h"
#include "screens/main/program_state.h"
#include "screens/main/recalculate.h"
#include "screens/main/tuning.h"

namespace {

namespace terminal = mirqa::platform::terminal;

void TerminalFrameAfterArrowStep(benchmark::State& state) {
  mirqa::console::Console console;
  mirqa::screens::Program program(console);
  program.inputs.zo = 50;
  program.inputs.sLambda = 0.25f;
  program.inputs.rs = 25;
  program.inputs.xs = -25;
  program.inputs.vf = 1;
  mirqa::screens::DrawMainScreen(program);
  mirqa::screens::Recalculate(program);
  terminal::CellComposer composer;
  terminal::FrameEncoder encoder(terminal::ColourMode::Direct);
  encoder.Encode(composer.Update(console));
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    mirqa::screens::TuneStep(program, +1);
    mirqa::screens::Recalculate(program);
    state.ResumeTiming();
    const terminal::CellGrid& grid = composer.Update(console);
    const std::string frame = encoder.Encode(grid, &composer.RowsComposed());
    bytes += frame.size();
    benchmark::DoNotOptimize(frame.data());
  }
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}
BENCHMARK(TerminalFrameAfterArrowStep);

}  // namespace
