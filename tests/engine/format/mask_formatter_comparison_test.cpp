// The fast mask formatter against the earlier printf-based one: a million
// values through the masks the screens and reports use, every text equal.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "engine/format/numeric_mask.h"
#include "engine/format/reference_mask_formatter.h"

namespace mirqa::engine {
namespace {

// The last three are wider than any the program uses: many decimals reach
// the digits of large values, and twenty decimals more than 64 bits hold.
// Their count is kept prime to the three kinds of sample, so that every
// mask meets every kind.
constexpr std::array<const char*, 19> kMasks = {
    "1. Zo:     #####.## ", "2. s/lambda: ###.####  ", "5. f :    ######.## MHz", "6. vf:         #.####",
    "+j#####.## ",          "=######.## ",             "#####.## pF   ",           "   s =####.## mm",
    "     =#####.# mils    ", "Return loss: ###.# dB  (SWR:###.###)", "###.## ", "####.##",
    "(###.####)",           "     W/H = ###.###^^^^ ", "#.##^^^^",                 "    ####        ##.##   ",
    "########.########",    "##.####################", "#.######",
};

// A third arbitrary bit patterns, a third spread over the magnitudes that
// the screens show, a third next to the halfway points of two to four
// decimals, where rounding on the decimal expansion decides.
float Sample(std::mt19937_64& random, int kind) {
  switch (kind) {
    case 0: {
      const auto bits = static_cast<std::uint32_t>(random());
      float value;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
    case 1: {
      const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-6, 7)(random));
      return static_cast<float>(random() & 1 ? -magnitude : magnitude);
    }
    default: {
      const int decimals = 2 + static_cast<int>(random() % 3);
      const double scale = std::pow(10.0, decimals);
      const double halfway = (static_cast<double>(random() % 2000000) - 1000000 + 0.5) / scale;
      float value = static_cast<float>(halfway);
      for (auto steps = random() % 5; steps > 0; --steps) value = std::nextafter(value, random() & 1 ? 1e30f : -1e30f);
      return value;
    }
  }
}

TEST(MaskFormatterComparison, AMillionValuesGiveTheSameTextAsBefore) {
  std::mt19937_64 random(20240611);
  int mismatches = 0;
  for (int i = 0; i < 1'000'000 && mismatches < 10; ++i) {
    const float value = Sample(random, i % 3);
    const char* mask = kMasks[static_cast<std::size_t>(i) % kMasks.size()];
    const std::string fast = FormatWithMask(mask, {value, value});
    const std::string before = reference::ReferenceFormatWithMask(mask, {value, value});
    if (fast != before) {
      ++mismatches;
      ADD_FAILURE() << mask << " with " << value << ": '" << fast << "' instead of '" << before << "'";
    }
  }
}

TEST(MaskFormatterComparison, EveryWholeNumberOfSixteenBits) {
  for (int n = -32768; n <= 32767; ++n) {
    const auto value = static_cast<std::int16_t>(n);
    for (const char* mask : {"6  N   :       ### ", "#.##^^^^", "####.##"}) {
      ASSERT_EQ(FormatWithMask(mask, {value}), reference::ReferenceFormatWithMask(mask, {value})) << mask << " " << n;
    }
  }
}

}  // namespace
}  // namespace mirqa::engine
