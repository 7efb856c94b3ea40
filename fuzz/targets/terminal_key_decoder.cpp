// Terminal input bytes: whatever arrives decodes into well-formed keys,
// clicks and reports. One decoder lives for the whole run, as in the
// terminal presentation; each input ends with a flush, as after the Esc
// wait.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using mirqa::platform::terminal::KeyDecoder;
  static KeyDecoder decoder("xterm-256color");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto check = [](const auto& keys) {
    for (const auto& k : keys) {
      if (k.interrupt || k.suspend || k.deviceAttributes) continue;
      // A click names a cell of the terminal, counted from 1.
      if (k.click) {
        if (k.click->row < 1 || k.click->column < 1) std::abort();
        continue;
      }
      // Only keys of the program: 7-bit characters, extended keys it knows.
      if (!k.key.IsExtended() && k.key.Code() > 0x7E) std::abort();
      if (k.key.IsExtended() && (k.key.Code() < mirqa::console::scan::kF1 || k.key.Code() > mirqa::console::scan::kDel)) std::abort();
    }
  };
  // In two pieces, as bytes may arrive split.
  const std::size_t half = size / 2;
  check(decoder.Feed(bytes.substr(0, half)));
  check(decoder.Feed(bytes.substr(half)));
  check(decoder.Flush());
  return 0;
}
