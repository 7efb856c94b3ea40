// STUB: to be replaced.
#include "line/results_panel.h"
namespace mirqa::line {
void ShowResults(console::Console&, const app::TransformResult&, float) {}
}  // namespace mirqa::line
