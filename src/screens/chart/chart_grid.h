// The Smith chart grid in the chart viewport.
#pragma once

#include "console/console.h"
#include "screens/common/colours.h"

namespace mirqa::screens {

inline constexpr int kChartX1 = 350, kChartY1 = 1, kChartX2 = 637, kChartY2 = 288;
inline constexpr int kChartFill = colour::kText, kChartBorder = colour::kChartBorder;
inline constexpr float kChartAspect = 1.0f;

void ResistanceCircle(console::Console& console, float r, float aspect);
void ReactanceArc(console::Console& console, float x, float startAngle, float endAngle, float aspect);

// Axis, six resistance circles, ten reactance arcs and thirteen labels.
void ChartGrid(console::Console& console);

// The same grid, copied from the layer when the layer fits the console's
// state and otherwise drawn and recorded into it. The layer holds
// attributes, not colours, so a new palette leaves it valid.
void ChartGrid(console::Console& console, console::RasterLayer& layer);

}  // namespace mirqa::screens
