// World coordinates to whole pixels.
#pragma once

#include <algorithm>
#include <cmath>

namespace mirqa::console {

// Far outside the screen, yet small enough for 64-bit products of two.
inline constexpr int kCoordLimit = 1 << 20;

// Nearest pixel, halves away from zero, whatever the floating-point
// rounding mode; non-finite values land far off screen.
inline int RoundToPixel(long double value) {
  if (std::isnan(value)) return -kCoordLimit;
  return static_cast<int>(std::lround(std::clamp<long double>(value, -kCoordLimit, kCoordLimit)));
}

}  // namespace mirqa::console
