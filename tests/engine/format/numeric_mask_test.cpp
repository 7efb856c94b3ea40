#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/format/numeric_mask.h"

namespace mirqa::engine {
namespace {

std::string Format(std::string_view mask, float value) { return FormatWithMask(mask, {value}); }

TEST(NumericMask, FormatsOneReal) {
  const struct {
    const char* mask;
    float value;
    const char* expected;
  } cases[] = {
      // Fixed fields, right-aligned, rounding halves away from zero on the
      // decimal expansion of the stored float.
      {"1. Zo:     #####.## ", 50.0f, "1. Zo:        50.00 "},
      {"6. vf:         #.####", 0.543f, "6. vf:         0.5430"},
      {"####.##", -3.5f, "  -3.50"},
      {"#.####", 0.5f, "0.5000"},
      {"#.####", -0.5f, "-.5000"},
      {"+j#####.## ", 12.345f, "+j   12.35 "},
      {"#.##", 0.125f, "0.13"},
      {"#.##", 2.675f, "2.67"},
      {"#####.##", -0.001f, "   -0.00"},
      {"#.##", -0.001f, "-.00"},
      {"#.####", 0.0f, "0.0000"},
      {"2. s/lambda: ###.####  ", 0.0f, "2. s/lambda:   0.0000  "},
      {"3  t   :      #### um    ", 30.0f, "3  t   :        30 um    "},
      {".##", 0.5f, ".50"},
      {"###", 0.4f, "  0"},
      // Overflow by 1..4 positions: "%" and the number in full.
      {"###.## ", -99.999f, "%-100.00 "},
      {"#####.## ", 1234567.8f, "%1234567.75 "},
      {"#.####", 9.99996f, "%10.0000"},
      {"#####.## ", -12345.678f, "%-12345.68 "},
      {"###", 1234.0f, "%1234"},
      // Overflow by more: "%" and the exponent form of the same field.
      {"#####.## ", 1.5e10f, "% 1500.00E+07 "},
      {"#####.## ", 1.0e10f, "% 1000.00E+07 "},
      {"#.##", -123456.0f, "%-.12E+06"},
      {"#####.##", FLT_MAX, "% 3402.82E+35"},
      // Exponent fields: the first position holds the sign.
      {"     W/H = ###.###^^^^ ", 0.04f, "     W/H =  40.000E-03 "},
      {"     W/H = ###.###^^^^ ", -0.04f, "     W/H = -40.000E-03 "},
      {"###.###^^^^", 0.0f, " 00.000E+00"},
      {"###.###^^^^", 99999.5f, " 10.000E+04"},
      {"#.##^^^^", 0.5f, " .50E+00"},
      {"#^^^^", 7.0f, "7E+00"},
      {"#^^^^", -7.0f, "-7E+00"},
      {"##^^^^", -3.0e-30f, "-3E-30"},
      {"#.#^^^^", FLT_TRUE_MIN, " .1E-44"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.mask, c.value), c.expected) << c.mask << " " << c.value;
}

TEST(NumericMask, FormatsIntegersLikeRealsOfTheSameValue) {
  const struct {
    const char* mask;
    std::int16_t value;
    const char* expected;
  } cases[] = {
      {"6  N   :       ### ", 8, "6  N   :         8 "},
      {"###", -32768, "%-32768"},
      {"#.#", 32767, "%32767.0"},
      {"#.##^^^^", -5, "-.50E+01"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatWithMask(c.mask, {c.value}), c.expected) << c.mask << " " << c.value;
}

TEST(NumericMask, FillsSeveralFieldsAndStopsInFrontOfTheFirstUnused) {
  EXPECT_EQ(FormatWithMask("Return loss: ###.# dB  (SWR:###.###)", {14.0f, 1.5f}),
            "Return loss:  14.0 dB  (SWR:  1.500)");
  EXPECT_EQ(FormatWithMask("         sl = #.#### * lambda; at ####.## MHz", {0.25f, 145.0f}),
            "         sl = 0.2500 * lambda; at  145.00 MHz");
  EXPECT_EQ(FormatWithMask("5. f :    ######.## MHz", {145.0f}), "5. f :       145.00 MHz");
  EXPECT_EQ(FormatWithMask("Return loss: ###.# dB  (SWR:###.###)", {14.0f}), "Return loss:  14.0 dB  (SWR:");
  EXPECT_EQ(FormatWithMask("at ####.## MHz", {}), "at ");
  EXPECT_EQ(FormatWithMask("    ####        ##.##         ###.#         #.###    ",
                           {std::int16_t{25}, 50.0f, 3.5f, 0.66f}),
            "      25        50.00           3.5         0.660    ");
  EXPECT_EQ(FormatWithMask("#####.## pF#####.## nH", {-1.5f, 22.0f}), "   -1.50 pF   22.00 nH");
}

TEST(NumericMask, MoreValuesThanFieldsStartTheMaskAgain) {
  EXPECT_EQ(FormatWithMask("(#.#)", {1.0f, 2.0f, 3.0f}), "(1.0)(2.0)(3.0)");
  EXPECT_EQ(FormatWithMask("a # b # c", {1.0f, 2.0f, 3.0f}), "a 1 b 2 ca 3 b ");
}

TEST(NumericMask, LiteralTextAroundFields) {
  // A point not followed by "#" is text, and so are signs and digits next
  // to a field; a caret run shorter than four is text too.
  EXPECT_EQ(Format("1. x=-##.", 5.0f), "1. x=- 5.");
  EXPECT_EQ(Format("#^^^", 5.0f), "5^^^");
  EXPECT_EQ(Format("no field", 5.0f), "no field");
}

TEST(NumericMask, NonFiniteValuesTakeTheWholeField) {
  // Right-aligned in the field's full width, so a wider figure printed
  // there before leaves nothing behind; wider than a narrow field they are
  // written whole, as the "%" forms always are.
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* mask;
    float value;
    const char* text;
  } cases[] = {
      {"x=####.## MHz", inf, "x=   %Inf MHz"},
      {"x=###.#^^^^;", -inf, "x=    %-Inf;"},
      {"x=#.#", nan, "x=%NaN"},
      {"Return loss: ###.# dB  (SWR: ----- )", nan, "Return loss:  %NaN dB  (SWR: ----- )"},
      {"(#.####)", -inf, "( %-Inf)"},
      {"#", inf, "%Inf"},
      {".##", nan, "%NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatWithMask(c.mask, {c.value}), c.text) << c.mask;
}

// A field keeps its width whatever the value, unless the "%" marker shows
// the overflow; every float gives a well-formed text.
TEST(NumericMask, AnyFloatFitsTheFieldOrIsMarked) {
  const char* masks[] = {"#####.##", "#.####", "###", "###.###^^^^", ".##", "##^^^^", "########################"};
  std::mt19937 random(12345);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 20000; ++i) {
    const std::uint32_t pattern = bits(random);
    float value;
    static_assert(sizeof value == sizeof pattern);
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value)) continue;
    for (const char* mask : masks) {
      const std::string text = Format(mask, value);
      if (text[0] == '%') {
        EXPECT_GT(text.size(), std::string_view(mask).size()) << mask << " " << value;
      } else {
        EXPECT_EQ(text.size(), std::string_view(mask).size()) << mask << " " << value;
      }
      EXPECT_EQ(text.find_first_not_of("%-+.0123456789E "), std::string::npos) << text;
    }
  }
}

TEST(NumericMask, FieldsWiderThanTheProgramUsesStillFormat) {
  const std::string wide = std::string(40, '#') + "." + std::string(30, '#');
  const std::string text = Format(wide, -1.0e-35f);
  EXPECT_EQ(text.size(), wide.size());
  EXPECT_EQ(text.substr(text.size() - 33), "-0." + std::string(30, '0'));
  EXPECT_EQ(Format(std::string(30, '#') + "^^^^", 1.0f), " 1" + std::string(28, '0') + "E-28");
}

}  // namespace
}  // namespace mirqa::engine
