#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include "engine/format/float_chars.h"

namespace mirqa::engine {
namespace {

// The C library's path stands in for <charconv> in the browser build: it
// must read and write what <charconv> does, here where both exist.
TEST(FloatChars, CLibraryReadsWhatCharconvReads) {
  const char* texts[] = {"0",   "-0",    "1",     "-2.5",   ".5",    "5.",   "1e3",  "1E-3",  "+1",   "-",
                         "",    "1e",    "1e+",   "0x1p3",  "inf",   "-inf",  " 1",   "1 ",    "1e400", "2.5.1",
                         "1,5", "1e-30", "12345678901234567890", "0.1000000000000000055511151231257827"};
  for (const char* text : texts) {
    EXPECT_EQ(ReadDouble(text), ReadDoubleWithCLibrary(text)) << text;
  }
  EXPECT_EQ(ReadDouble("-2.5"), -2.5);
  EXPECT_FALSE(ReadDouble("+1"));
  EXPECT_FALSE(ReadDouble("0x1p3"));
  EXPECT_FALSE(ReadDouble("1e400"));
}

TEST(FloatChars, CLibraryShortestReadsBackWithAsFewDigits) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::uint64_t> bits;
  std::vector<double> values = {0.0, -0.0, 1.0, 0.1, 1e-5, 1e20, 123456789012.0, 5e-324,
                                std::numeric_limits<double>::max(), 2.0 / 3.0, 50.0, 1e16};
  for (int i = 0; i < 20000; ++i) {
    double value = 0;
    const std::uint64_t pattern = bits(random);
    std::memcpy(&value, &pattern, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
  }
  auto significantDigits = [](const std::string& text) {
    std::size_t digits = 0;
    bool leading = true;
    for (const char c : text.substr(0, text.find_first_of("eE"))) {
      if (c < '0' || c > '9') continue;
      if (leading && c == '0') continue;
      leading = false;
      ++digits;
    }
    return digits;
  };
  for (const double value : values) {
    const std::string fallback = ShortestDoubleWithCLibrary(value);
    EXPECT_EQ(ReadDouble(fallback), value) << fallback;
    char scientific[32];
    const auto end = std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific);
    EXPECT_EQ(significantDigits(fallback), significantDigits(std::string(scientific, end.ptr))) << fallback;

    const auto single = static_cast<float>(value);
    if (!std::isfinite(single)) continue;
    const std::string shortFallback = ShortestFloatWithCLibrary(single);
    EXPECT_EQ(std::strtof(shortFallback.c_str(), nullptr), single) << shortFallback;
    const auto shortEnd = std::to_chars(scientific, scientific + sizeof scientific, single, std::chars_format::scientific);
    EXPECT_EQ(significantDigits(shortFallback), significantDigits(std::string(scientific, shortEnd.ptr))) << shortFallback;
  }
}

}  // namespace
}  // namespace mirqa::engine
