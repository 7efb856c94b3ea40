// A console with the chart viewport set up as the main screen does it.
#pragma once

#include <cmath>

#include "console/console.h"

namespace mirqa::screens::testing {

inline void SetUpChartViewport(console::Console& console) {
  console.SetDisplayMode();
  console.SetGraphicsViewport(350, 1, 637, 288, 7, 15);
  console.SetWorldWindow(-1.0f, -1.0f, 1.0f, 1.0f);
}

struct PixelPos {
  int x;
  int y;
  friend bool operator==(const PixelPos&, const PixelPos&) = default;
};

// 143.5 pixels per world unit, origin at pixel (494, 145), y upwards.
inline PixelPos ChartPixel(float x, float y) {
  return {350 + static_cast<int>(std::round((static_cast<double>(x) + 1.0) * 143.5)),
          1 + static_cast<int>(std::round((1.0 - static_cast<double>(y)) * 143.5))};
}

}  // namespace mirqa::screens::testing
