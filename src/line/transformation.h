// The impedance transformation through a lossless line.
#pragma once

#include "app/records.h"

namespace mirqa::line {

enum class TransformOutcome {
  Complete,              // every field of the result is written
  ZeroWorkingFrequency,  // stopped after the angles: fWork is 0
};

// The arithmetic of a recalculation for a Zo other than 0: may replace a
// zero Rs or f by 0.0001 in the inputs; writes the result.
TransformOutcome TransformLine(app::StoredInputs& inputs, app::TransformResult& result);

// The whole recalculation: erases the old rings, asks for Zo while it is 0,
// computes, shows the results panel and plots the points.
app::Flow Recalculate(app::Program& program);

}  // namespace mirqa::line
