// Key scripts: any text either reads as keys or is a usage error, and
// reading it from a stream in pieces of any size (the first byte chooses
// the size) gives the same steps, or the same error, as reading it whole.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_script.h"

namespace {

using mirqa::platform::KeyPresses;
using mirqa::platform::KeyScriptError;
using mirqa::platform::KeyScriptReader;

// The steps of a script, then the error that ended it ("" when none).
std::pair<std::vector<KeyPresses>, std::string> Steps(KeyScriptReader& reader) {
  std::vector<KeyPresses> steps;
  try {
    while (std::optional<KeyPresses> step = reader.NextPresses()) {
      if (step->count > 1'000'000) std::abort();
      if (step->key.ConsoleText().empty() || step->key.ConsoleText().size() > 2) std::abort();
      steps.push_back(*step);
    }
  } catch (const KeyScriptError& error) {
    return {steps, error.what()};
  }
  return {steps, ""};
}

bool Same(const std::vector<KeyPresses>& a, const std::vector<KeyPresses>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const KeyPresses& x, const KeyPresses& y) { return x.key == y.key && x.count == y.count; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = data[0] % 16 + 1;
  const std::string_view script(reinterpret_cast<const char*>(data + 1), std::min<std::size_t>(size - 1, 4096));

  KeyScriptReader whole(script);
  const auto [wholeSteps, wholeError] = Steps(whole);

  std::size_t offset = 0;
  KeyScriptReader streamed([&](char* buffer, std::size_t capacity) {
    const std::size_t n = std::min({piece, capacity, script.size() - offset});
    script.copy(buffer, n, offset);
    offset += n;
    return n;
  });
  const auto [streamedSteps, streamedError] = Steps(streamed);
  if (!Same(wholeSteps, streamedSteps) || wholeError != streamedError) std::abort();

  // The keys one at a time agree with the steps (where they are few
  // enough to walk through).
  std::size_t total = 0;
  for (const KeyPresses& step : wholeSteps) total += step.count;
  if (wholeError.empty() && total <= 100'000) {
    KeyScriptReader keys(script);
    for (const KeyPresses& step : wholeSteps) {
      for (std::size_t i = 0; i < step.count; ++i) {
        if (keys.NextKey() != step.key) std::abort();
      }
    }
    if (keys.NextKey().has_value()) std::abort();
  }
  return 0;
}
