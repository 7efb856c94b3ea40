// A mirqa2.dat line and the inputs it holds, shared by the tests of the
// data-file text and of the file store. Header only, so the engine's tests
// can use it without the rest of the support.
#pragma once

#include "engine/inputs/stored_inputs.h"

namespace mirqa::testing {

inline constexpr char kDefaultLine[] = "50,0,0,0,145,145,.543,1,4.5,1.6,30,.25,.25,8\r\n";
inline constexpr char kUserLine[] = "75,.25,25,-25,433.92,433.92,.66,.1,3.38,.8,35,1.8,.1,12";

// The inputs that kUserLine holds.
inline engine::StoredInputs UserInputs() {
  engine::StoredInputs inputs;
  inputs.zo = 75;
  inputs.sLambda = 0.25f;
  inputs.rs = 25;
  inputs.xs = -25;
  inputs.f = 433.92f;
  inputs.fWork = 433.92f;
  inputs.vf = 0.66f;
  inputs.tuneIncrement = 0.1f;
  inputs.er = 3.38f;
  inputs.h = 0.8f;
  inputs.t = 35;
  inputs.w = 1.8f;
  inputs.dw = 0.1f;
  inputs.n = 12;
  return inputs;
}

}  // namespace mirqa::testing
