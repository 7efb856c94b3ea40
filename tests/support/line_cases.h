// Line inputs shared by the tests of the calculation, the results panel,
// the recalculation and the line report.
#pragma once

#include "engine/inputs/stored_inputs.h"

namespace mirqa::testing {

inline engine::StoredInputs LineInputs(float zo, float sLambda, float rs, float xs, float f, float vf) {
  engine::StoredInputs inputs;
  inputs.zo = zo;
  inputs.sLambda = sLambda;
  inputs.rs = rs;
  inputs.xs = xs;
  inputs.f = inputs.fWork = f;
  inputs.vf = vf;
  return inputs;
}

// Zo 50 ohm, a quarter wave at 145 MHz with vf 1, terminated in 25 - j25 ohm:
// the transformed impedance is 50 + j50 ohm.
inline engine::StoredInputs QuarterWave() { return LineInputs(50, 0.25f, 25, -25, 145, 1); }

}  // namespace mirqa::testing
