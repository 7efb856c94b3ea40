// Where the fourteen inputs are kept between runs: a file on the desktop,
// the browser's local storage on the web.
#pragma once

#include <optional>

#include "engine/inputs/stored_inputs.h"

namespace mirqa::app {

class InputStore {
 public:
  virtual ~InputStore() = default;
  // nullopt when nothing readable is kept.
  virtual std::optional<engine::StoredInputs> Load() = 0;
  // Keeps the inputs, or throws console::DeviceError; a failed save never
  // loses what was kept before.
  virtual void Save(const engine::StoredInputs& inputs) = 0;
};

}  // namespace mirqa::app
