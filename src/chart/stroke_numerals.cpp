// STUB: to be replaced.
#include "chart/stroke_numerals.h"
namespace mirqa::chart {
void DrawLabel(console::Console&, float) {}
}  // namespace mirqa::chart
