/*
 * Passes inputs between the engine's one-line text form and the page, noting each outcome in a
 * flag.
 */
#include "platform/web/browser_storage.h"

#include <string>

#include "engine/inputs/data_text.h"
#include "platform/web/page.h"

namespace mirqa::platform::web {

std::optional<engine::StoredInputs> BrowserStore::Load() {
  if (const std::optional<std::string> shared = SharedLine()) {
    const std::optional<engine::StoredInputs> inputs = engine::ParseSharedInputs(*shared);
    ReportSharedLine(inputs.has_value());
    // A refused link leaves this false, so inputs then read from local storage don't count as
    // shared.
    showsShared_ = inputs.has_value();
    if (inputs) return inputs;
  }
  const std::optional<std::string> line = LoadStoredLine();
  if (!line) return std::nullopt;
  return engine::ParseStoredInputs(*line);
}

void BrowserStore::Save(const engine::StoredInputs& inputs) {
  // Each save overwrites the flag, so it tells only of the latest.
  kept_ = KeepStoredLine(engine::FormatStoredInputs(inputs));
}

}  // namespace mirqa::platform::web
