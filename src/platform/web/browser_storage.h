// mirqa2.dat in the browser: the same line the desktop program writes,
// kept in the page's local storage.
#pragma once

#include <optional>

#include "app/storage/input_store.h"

namespace mirqa::platform::web {

class BrowserStore : public app::InputStore {
 public:
  std::optional<engine::StoredInputs> Load() override;
  // A browser that refuses the line is no failure of the program: the run
  // ends as usual and the page says that the inputs were not kept.
  void Save(const engine::StoredInputs& inputs) override;
  bool Kept() const { return kept_; }

 private:
  bool kept_ = true;
};

}  // namespace mirqa::platform::web
