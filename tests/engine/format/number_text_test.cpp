#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "engine/format/number_text.h"

namespace mirqa::engine {
namespace {

TEST(NumberText, LeadingNumberTakesOnlyTheNumber) {
  const struct {
    const char* text;
    std::size_t length;  // 0: not a number
    long double value;
  } cases[] = {
      {"12abc", 2, 12},        {"-.5x", 3, -0.5L},      {"+7", 2, 7},
      {"5.", 2, 5},            {"1E2", 3, 100},         {"1d2", 3, 100},
      {"2.5D-1,", 6, 0.25L},   {"1e+3 ", 4, 1000},      {"1E", 1, 1},
      {"1e+", 1, 1},           {"3De5", 1, 3},          {"007.50", 6, 7.5L},
      {"-0", 2, 0},            {".", 0, 0},             {"-", 0, 0},
      {"+.e5", 0, 0},          {"", 0, 0},              {" 1", 0, 0},
      {"abc", 0, 0},           {",5", 0, 0},
  };
  for (const auto& c : cases) {
    const auto number = ParseLeadingNumber(c.text);
    if (c.length == 0) {
      EXPECT_FALSE(number) << c.text;
      continue;
    }
    ASSERT_TRUE(number) << c.text;
    EXPECT_EQ(number->length, c.length) << c.text;
    EXPECT_EQ(number->value, c.value) << c.text;
  }
}

TEST(NumberText, EntryLineIsOneNumberBetweenBlanks) {
  const struct {
    const char* line;
    bool accepted;
    float value;
  } cases[] = {
      {"", true, 0},          {"   ", true, 0},       {" 25 ", true, 25},    {"1E2", true, 100},
      {"-0.5", true, -0.5f},  {"1e-3", true, 0.001f}, {"1d2", true, 100},    {"\t-3\t", true, -3},
      {"12abc", false, 0},    {",5", false, 0},      {"5,6", false, 0},     {"1 2", false, 0},
      {"1E", false, 0},       {"-", false, 0},       {"abc", false, 0},     {".", false, 0},
  };
  for (const auto& c : cases) {
    const auto value = ParseEntryLine(c.line);
    ASSERT_EQ(value.has_value(), c.accepted) << '"' << c.line << '"';
    if (c.accepted) {
      EXPECT_EQ(ToStoredFloat(*value), c.value) << '"' << c.line << '"';
    }
  }
}

TEST(NumberText, HugeExponentsAndMantissasSaturate) {
  EXPECT_EQ(ToStoredFloat(ParseLeadingNumber("1e99999999999999999999999")->value), FLT_MAX);
  EXPECT_EQ(ToStoredFloat(ParseLeadingNumber("-1D40")->value), -FLT_MAX);
  EXPECT_EQ(ToStoredFloat(ParseLeadingNumber("1e-99999999999999999999999")->value), 0.0f);
  EXPECT_FALSE(std::signbit(ParseLeadingNumber("-1e-999999")->value));

  // A hundred thousand digits, with the point far to the right.
  const std::string digits = "1" + std::string(100000, '0');
  const auto big = ParseLeadingNumber(digits + "e-100000");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->length, digits.size() + 8);
  EXPECT_EQ(ToStoredFloat(big->value), 1.0f);
  EXPECT_EQ(ToStoredFloat(ParseLeadingNumber("0." + std::string(100000, '0') + "1e100001")->value), 1.0f);
}

TEST(NumberText, RoundsToTheSameFloatAsAnExactConversion) {
  // Halfway between 1 and the next float, and just above it: an
  // intermediate long double would land on the midpoint in the second case.
  EXPECT_EQ(ToStoredFloat(ParseLeadingNumber("1.000000059604644775390625")->value), 1.0f);
  EXPECT_EQ(ToStoredFloat(ParseLeadingNumber("1.00000005960464477539062500000000000000001")->value),
            std::nextafter(1.0f, 2.0f));
  // Half the smallest subnormal has 105 significant digits; a digit beyond
  // them decides the rounding.
  const std::string halfTiniest =
      "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319094181060791015625e-46";
  EXPECT_EQ(ToStoredFloat(ParseLeadingNumber(halfTiniest)->value), 0.0f);
  std::string aboveHalf = halfTiniest;
  aboveHalf.insert(aboveHalf.find('e'), std::string(300, '0') + "1");
  EXPECT_EQ(ToStoredFloat(ParseLeadingNumber(aboveHalf)->value), FLT_TRUE_MIN);

  std::mt19937 random(2024);
  std::uniform_int_distribution<int> digit(0, 9), length(1, 30), exponent(-50, 40);
  for (int i = 0; i < 5000; ++i) {
    std::string text = std::to_string(digit(random)) + ".";
    for (int k = length(random); k > 0; --k) text += static_cast<char>('0' + digit(random));
    text += "e" + std::to_string(exponent(random));
    const float expected = std::strtof(text.c_str(), nullptr);
    if (!std::isfinite(expected)) continue;
    EXPECT_EQ(ToStoredFloat(ParseLeadingNumber(text)->value), expected) << text;
  }
}

TEST(NumberText, StoredIntegerRoundsHalvesToEvenAndClamps) {
  const struct {
    long double value;
    std::int16_t expected;
  } cases[] = {
      {8.5L, 8},          {9.5L, 10},          {-2.5L, -2},           {-0.5L, 0},
      {2.4999L, 2},       {-7.6L, -8},         {32767.4L, 32767},     {32767.5L, 32767},
      {40000, 32767},     {-40000, -32768},    {-32768.5L, -32768},   {1e30L, 32767},
      {-INFINITY, -32768}, {NAN, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ToStoredInteger(c.value), c.expected) << c.value;
}

TEST(NumberText, StoredFloatIsTheNearestFiniteFloat) {
  EXPECT_EQ(ToStoredFloat(0.1L), 0.1f);
  EXPECT_EQ(ToStoredFloat(static_cast<long double>(FLT_MAX) * 1.0000001L), FLT_MAX);
  EXPECT_EQ(ToStoredFloat(-1e300L), -FLT_MAX);
  EXPECT_EQ(ToStoredFloat(INFINITY), FLT_MAX);
  EXPECT_EQ(ToStoredFloat(1e-50L), 0.0f);
}

}  // namespace
}  // namespace mirqa::engine
