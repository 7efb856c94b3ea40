// mirqa2.dat in the browser: the same line the desktop program writes,
// kept in the page's local storage; a share link's line, when the page was
// opened with one, comes first.
#pragma once

#include <optional>

#include "app/storage/input_store.h"

namespace mirqa::platform::web {

class BrowserStore : public app::InputStore {
 public:
  // A share link's line that reads whole is the run's inputs; one that
  // does not is refused (the page says so) and local storage is read.
  std::optional<engine::StoredInputs> Load() override;
  // A browser that refuses the line is no failure of the program: the run
  // ends as usual and the page says that the inputs were not kept.
  void Save(const engine::StoredInputs& inputs) override;
  bool Kept() const { return kept_; }
  // The run shows a share link's inputs: they are the user's only once the
  // user saves them with F7, so leaving the page keeps what was stored.
  bool ShowsSharedInputs() const { return showsShared_; }

 private:
  bool kept_ = true;
  bool showsShared_ = false;
};

}  // namespace mirqa::platform::web
