#include "engine/line/tuning_rules.h"

#include "engine/format/number_text.h"

namespace mirqa::engine {

float* TunedValue(StoredInputs& inputs, int target) {
  switch (target) {
    case 1: return &inputs.zo;
    case 2: return &inputs.sLambda;
    case 3: return &inputs.rs;
    case 4: return &inputs.xs;
    case 5: return &inputs.f;
    default: return nullptr;
  }
}

float StepFactor(int target) {
  switch (target) {
    case 1: case 3: case 4: return 0.1f;  // ohm
    case 2: return 0.001f;                // wavelengths
    case 5: return 1.0f;                  // MHz
    default: return 0.0f;
  }
}

bool StepTunedInput(StoredInputs& inputs, int target, int direction) {
  float* value = TunedValue(inputs, target);
  if (value == nullptr) return false;
  const long double change = static_cast<long double>(direction) * inputs.tuneIncrement * StepFactor(target);
  *value = ToStoredFloat(*value + change);
  if (target == kTuneFrequency) inputs.fWork = inputs.f;
  return true;
}

void KeepTuneIncrementInRange(StoredInputs& inputs) {
  if (inputs.tuneIncrement < 0.01f || inputs.tuneIncrement > 100.0f) inputs.tuneIncrement = 1.0f;
}

float ScaledIncrement(float increment, long double factor) {
  return ToStoredFloat(static_cast<long double>(increment) * factor);
}

}  // namespace mirqa::engine
