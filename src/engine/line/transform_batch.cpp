#include "engine/line/transform_batch.h"

#include <stdexcept>

namespace mirqa::engine {

void TransformLines(std::span<StoredInputs> inputs, std::span<TransformResult> results,
                    std::span<TransformOutcome> outcomes) {
  if (results.size() != inputs.size() || outcomes.size() != inputs.size())
    throw std::invalid_argument("TransformLines: inputs, results and outcomes differ in size");
  for (std::size_t i = 0; i < inputs.size(); ++i) outcomes[i] = TransformLine(inputs[i], results[i]);
}

}  // namespace mirqa::engine
