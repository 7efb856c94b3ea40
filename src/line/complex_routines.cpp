// STUB: to be replaced.
#include "line/complex_routines.h"
namespace mirqa::line {
Reflection ReflectionFromImpedance(float, float, float) { return {}; }
SeriesImpedance ImpedanceFromReflection(float, float, float) { return {}; }
ParallelImpedance SeriesToParallel(float, float) { return {}; }
}  // namespace mirqa::line
