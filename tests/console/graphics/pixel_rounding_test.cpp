// World coordinates rounded to pixels: the nearest whole number, halves away
// from zero, as std::round gives it, right at and next to every kind of half.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "console/graphics/pixel_rounding.h"

namespace mirqa::console {
namespace {

int Expected(long double value) {
  return static_cast<int>(std::roundl(std::clamp<long double>(value, -kCoordLimit, kCoordLimit)));
}

TEST(PixelRounding, NearestPixelHalvesAwayFromZero) {
  const struct {
    long double value;
    int pixel;
  } cases[] = {
      {0.0L, 0},   {-0.0L, 0},  {0.5L, 1},     {-0.5L, -1},   {1.5L, 2},    {-1.5L, -2},   {2.5L, 3},
      {-2.5L, -3}, {2.4L, 2},   {-2.6L, -3},   {1e30L, kCoordLimit},        {-1e30L, -kCoordLimit},
      {std::numeric_limits<long double>::infinity(), kCoordLimit},
      {-std::numeric_limits<long double>::infinity(), -kCoordLimit},
      {std::numeric_limits<long double>::quiet_NaN(), -kCoordLimit},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundToPixel(c.value), c.pixel) << c.value;
}

// Each half k + 0.5 and its nearest neighbours in long double, over the whole
// clamped range and beyond it, and random values between.
TEST(PixelRounding, AgreesWithRoundAtAndBesideEveryHalf) {
  std::mt19937_64 random(31);
  std::uniform_int_distribution<long> whole(-(kCoordLimit + 4), kCoordLimit + 4);
  std::uniform_real_distribution<long double> anywhere(-2.0L * kCoordLimit, 2.0L * kCoordLimit);
  constexpr long double kUp = std::numeric_limits<long double>::infinity();
  for (int i = 0; i < 200000; ++i) {
    const long double half = static_cast<long double>(whole(random)) + 0.5L;
    for (const long double value : {half, std::nextafter(half, kUp), std::nextafter(half, -kUp), -half,
                                    std::nextafter(-half, kUp), std::nextafter(-half, -kUp), anywhere(random)}) {
      ASSERT_EQ(RoundToPixel(value), Expected(value)) << static_cast<double>(value);
    }
  }
  for (long double tiny = std::numeric_limits<long double>::denorm_min(); tiny < 1; tiny *= 3) {
    ASSERT_EQ(RoundToPixel(tiny), Expected(tiny));
    ASSERT_EQ(RoundToPixel(0.5L - tiny), Expected(0.5L - tiny));
    ASSERT_EQ(RoundToPixel(-tiny), Expected(-tiny));
  }
}

}  // namespace
}  // namespace mirqa::console
