#include "app/cli/line_chart.h"

#include "screens/main/main_screen.h"
#include "screens/main/recalculate.h"

namespace mirqa::app::cli {

LineChart::LineChart() {
  console_->AttachDrawing(&drawing_);
  screens::DrawMainScreen(program_);
}

void LineChart::Plot(const engine::StoredInputs& inputs) {
  program_.inputs = inputs;
  screens::Recalculate(program_);
  if (!plotted_) {
    // Entering the last input plots the point; the space bar then clears
    // the chart, erases the rings of that plot (drawn again in the chart's
    // grey, so they stay among the shapes) and plots the point anew.
    screens::PlotOnCleanChart(program_);
    plotted_ = true;
  }
}

std::string LineChart::Svg() const { return drawing_.Svg(console_->CurrentPalette()); }

}  // namespace mirqa::app::cli
