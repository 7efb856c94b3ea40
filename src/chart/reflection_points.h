// The two reflection points of a recalculation and their rings.
#pragma once

#include "app/records.h"

namespace mirqa::chart {

inline constexpr float kMarkerRadius = 0.02f;

void EraseMarkerRings(console::Console& console, const app::ChartPoints& points);
void PlotReflectionPoints(console::Console& console, app::ChartPoints& points,
                          const app::TransformResult& result);

}  // namespace mirqa::chart
