// STUB: to be replaced.
#include "microstrip/hammerstad.h"
namespace mirqa::microstrip {
WidthOutcome ComputeWidth(float, float&, float&, float&, UnitSystem) { return MicrostripResult{}; }
void ShowRatioOutOfRange(console::Console&, float) {}
}  // namespace mirqa::microstrip
