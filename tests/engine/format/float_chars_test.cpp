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

TEST(FloatChars, CLibraryShortestReadsBackAndIsCharconvsText) {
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
  for (const double value : values) {
    char text[400];
    const std::string fallback = ShortestDoubleWithCLibrary(value);
    EXPECT_EQ(ReadDouble(fallback), value) << fallback;
    EXPECT_EQ(fallback, std::string(text, std::to_chars(text, text + sizeof text, value).ptr));

    const auto single = static_cast<float>(value);
    if (!std::isfinite(single)) continue;
    const std::string shortFallback = ShortestFloatWithCLibrary(single);
    EXPECT_EQ(std::strtof(shortFallback.c_str(), nullptr), single) << shortFallback;
    EXPECT_EQ(shortFallback, std::string(text, std::to_chars(text, text + sizeof text, single).ptr));
  }
}

// Byte for byte what <charconv> writes, so that the browser build's CSV is
// the command line's: the shortest digits (also at powers of two, where
// the nearest decimal of a length can miss), fixed or scientific by
// length, and whole numbers with all their exact digits.
TEST(FloatChars, CLibraryShortestIsCharconvsText) {
  auto charconv = [](auto value) {
    char text[400];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
  };
  std::vector<float> singles = {0.0f, -0.0f, 50.0f, 0.001f, 1e-4f, 1e-5f, 12345.0f, 123456.0f, 1e10f, 67108872.0f,
                                0.543f, -24.999935f, std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::denorm_min()};
  std::vector<double> doubles = {0.0, 50.0, 1e16, 1e23, 4.35e8, 0.15660487420595895, 5e-324};
  for (int k = -149; k <= 127; ++k) {
    const float power = std::ldexp(1.0f, k);
    singles.insert(singles.end(), {power, std::nextafter(power, 0.0f), -std::nextafter(power, 1e38f)});
  }
  for (int k = -1074; k <= 1023; k += 3) doubles.push_back(std::ldexp(1.0, k));
  std::mt19937 random(11);
  for (int i = 0; i < 100000; ++i) {
    const std::uint32_t pattern = random();
    float value = 0;
    std::memcpy(&value, &pattern, sizeof value);
    if (std::isfinite(value)) singles.push_back(value);
  }
  std::uniform_real_distribution<float> panel(-1e4f, 1e4f);
  for (int i = 0; i < 20000; ++i) singles.push_back(panel(random));
  for (const float value : singles) EXPECT_EQ(ShortestFloatWithCLibrary(value), charconv(value)) << value;
  for (const double value : doubles) EXPECT_EQ(ShortestDoubleWithCLibrary(value), charconv(value)) << value;
}

}  // namespace
}  // namespace mirqa::engine
