// The Smith chart grid: the reflection-coefficient plane with the unit
// circle, circles of constant normalised resistance, arcs of constant
// normalised reactance, the real axis and the stroke-drawn labels.
#include "screens/chart/chart_grid.h"

#include <array>
#include <cmath>

#include "screens/chart/stroke_numerals.h"
#include "screens/common/colours.h"

namespace mirqa::screens {
namespace {


constexpr std::array<float, 6> kResistances = {0.0f, 0.2f, 0.5f, 1.0f, 2.0f, 5.0f};

// Each arc is drawn only over the part that falls inside the unit circle
// (positive x: up to the full turn through (1, 0); negative x: from just
// before (1, 0) to the unit circle). The angles are rounded constants that
// land within a few pixels of the exact intersections, and the chart's look
// depends on exactly these values.
struct ArcSpan {
  float x;
  float startAngle;
  float endAngle;
};
constexpr std::array<ArcSpan, 10> kReactanceArcs = {{
    {5.0f, 1.925f, 0.0f},
    {2.0f, 2.485f, 0.0f},
    {1.0f, 3.1f, 0.0f},
    {0.5f, 3.787f, 0.0f},
    {0.2f, 4.319f, 0.0f},
    {-0.2f, 1.5f, 1.965f},
    {-0.5f, 1.5f, 2.499f},
    {-1.0f, 1.5f, 3.19f},
    {-2.0f, 1.5f, 3.773f},
    {-5.0f, 1.5f, 4.35f},
}};

// World position of each label's decimal point: resistance labels just
// below the real axis right of their circle's crossing, reactance labels
// near the rim, positive reactance in the upper half.
struct Label {
  float value;
  float x;
  float y;
};
constexpr std::array<Label, 13> kLabels = {{
    {1.0f, 0.03f, -0.1f},
    {0.5f, -0.3f, -0.1f},
    {0.2f, -0.65f, -0.1f},
    {1.0f, 0.02f, 0.92f},
    {0.5f, -0.65f, 0.85f},
    {0.2f, -0.96f, 0.45f},
    {2.0f, 0.74f, 0.82f},
    {5.0f, 0.93f, 0.45f},
    {-1.0f, 0.02f, -0.97f},
    {-0.5f, -0.65f, -0.9f},
    {-0.2f, -0.96f, -0.5f},
    {-2.0f, 0.74f, -0.9f},
    {-5.0f, 0.93f, -0.48f},
}};

}  // namespace

// The circle r passes through (1, 0) and (r - 1)/(r + 1); centre and
// radius are single-precision quotients.
void ResistanceCircle(console::Console& console, float r, float aspect) {
  const float denominator = r + 1.0f;
  const float centreX = r / denominator;
  const float radius = 1.0f / denominator;
  console.DrawCircle(centreX, 0.0f, radius, colour::kChartGrid, std::nullopt, std::nullopt, aspect);
}

// The circle x is centred on (1, 1/x) and touches the real axis at (1, 0).
void ReactanceArc(console::Console& console, float x, float startAngle, float endAngle, float aspect) {
  const float centreY = 1.0f / x;
  console.DrawCircle(1.0f, centreY, std::fabs(centreY), colour::kChartGrid, startAngle, endAngle, aspect);
}

void ChartGrid(console::Console& console) {
  console.SetWorldWindow(-1.0f, -1.0f, 1.0f, 1.0f);
  console.DrawLine(-1.0f, 0.0f, 1.0f, 0.0f, colour::kChartGrid);
  for (const float r : kResistances) ResistanceCircle(console, r, kChartAspect);
  for (const ArcSpan& arc : kReactanceArcs) {
    ReactanceArc(console, arc.x, arc.startAngle, arc.endAngle, kChartAspect);
  }
  // The pixel set without a colour only places the pen; the label's
  // decimal point is drawn over it.
  for (const Label& label : kLabels) {
    console.SetPixel(label.x, label.y);
    DrawLabel(console, label.value);
  }
}

void ChartGrid(console::Console& console, console::RasterLayer& layer) {
  if (console.ApplyLayer(layer)) return;
  console.BeginLayer(layer);
  ChartGrid(console);
  console.EndLayer();
}

}  // namespace mirqa::screens
