// The line entry of numbers: any typed keys, then Enter. The entry either
// yields a finite number or asks again; it never fails.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.h"
#include "engine/format/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mirqa::console;
  using namespace mirqa::engine;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto value = ParseEntryLine(text)) {
    if (!std::isfinite(ToStoredFloat(*value))) std::abort();
    (void)ToStoredInteger(*value);
  }

  Console console;
  console.PlaceCursor(14, 4);
  for (char c : text) console.PushKey(mirqa::console::Key::Character(c));
  console.PushKey(mirqa::console::Key::Character(kEnterKey));
  try {
    if (size % 2 == 0) {
      if (!std::isfinite(console.ReadNumber("f / MHz :"))) std::abort();
    } else {
      (void)console.ReadWholeNumber("n :");
    }
  } catch (const SessionEnd&) {
    // Refused, and no further keys to retry with.
  }
  return 0;
}
