// STUB: to be replaced.
#include "line/tuning.h"
namespace mirqa::line {
void ChooseTuneInput(app::Program&) {}
void TuneStep(app::Program&, int) {}
void ClearTuneMarks(console::Console&) {}
}  // namespace mirqa::line
