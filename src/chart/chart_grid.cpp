// STUB: to be replaced.
#include "chart/chart_grid.h"
namespace mirqa::chart {
void ResistanceCircle(console::Console&, float, float) {}
void ReactanceArc(console::Console&, float, float, float, float) {}
void ChartGrid(console::Console&) {}
}  // namespace mirqa::chart
