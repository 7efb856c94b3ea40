// STUB: to be replaced.
#include "line/transformation.h"
namespace mirqa::line {
TransformOutcome TransformLine(app::StoredInputs&, app::TransformResult&) { return TransformOutcome::Complete; }
app::Flow Recalculate(app::Program&) { return app::Flow::Poll; }
}  // namespace mirqa::line
