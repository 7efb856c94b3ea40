// STUB: to be replaced.
#include "chart/reflection_points.h"
namespace mirqa::chart {
void EraseMarkerRings(console::Console&, const app::ChartPoints&) {}
void PlotReflectionPoints(console::Console&, app::ChartPoints&, const app::TransformResult&) {}
}  // namespace mirqa::chart
