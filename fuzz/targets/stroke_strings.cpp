// Stroke strings drawn in the chart viewport: any text is drawn or ignored,
// nothing lands outside the viewport.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using mirqa::console::Console;
  Console console;
  console.SetGraphicsViewport(350, 1, 637, 288, 7, 15);
  console.SetWorldWindow(-1, -1, 1, 1);
  console.SetPixel(0, 0);
  console.DrawStrokes(std::string_view(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 2048)));
  for (int y = 300; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (console.Pixel(x, y) != 0) std::abort();
  return 0;
}
