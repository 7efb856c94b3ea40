// World coordinates to whole pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace mirqa::console {

// Far outside the screen, yet small enough for 64-bit products of two.
inline constexpr int kCoordLimit = 1 << 20;

// 1.5 * 2^(p-1), p the bits of a long double's significand: added to a
// number far below it and taken away again, it leaves that number rounded
// to a whole one.
inline constexpr long double IntegerShift() {
  long double shift = 1.5L;
  for (int bit = 1; bit < std::numeric_limits<long double>::digits; ++bit) shift *= 2;
  return shift;
}

// Nearest pixel, halves away from zero; non-finite values land far off
// screen. The shift rounds halves to even (the default rounding mode); what
// is left over, exactly, tells a half apart, which then goes away from zero.
// This spares the x87 truncation, which switches the rounding mode twice per
// conversion; the whole number, far below 2^53, goes to int through a double.
inline int RoundToPixel(long double value) {
  if (std::isnan(value)) return -kCoordLimit;
  constexpr long double kIntegerShift = IntegerShift();
  const long double clamped = std::clamp<long double>(value, -kCoordLimit, kCoordLimit);
  long double nearest = (clamped + kIntegerShift) - kIntegerShift;
  const long double left = clamped - nearest;
  if (left == 0.5L && clamped > 0) nearest += 1;
  if (left == -0.5L && clamped < 0) nearest -= 1;
  return static_cast<int>(static_cast<double>(nearest));
}

}  // namespace mirqa::console
