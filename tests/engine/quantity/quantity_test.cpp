#include "engine/quantity/quantity.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/format/number_text.h"

namespace mirqa::engine::quantity {
namespace {

TEST(Quantity, ReadsNumbersWithUnitsIntoTheScreensUnit) {
  const std::optional<long double> kRefused;
  const struct {
    const char* text;
    Kind kind;
    std::optional<long double> value;
  } cases[] = {
      // Frequency in MHz.
      {"145", Kind::Frequency, 145},
      {"145MHz", Kind::Frequency, 145},
      {"145 mhz", Kind::Frequency, 145},
      {"2.4GHz", Kind::Frequency, 2400},
      {"2.4e9Hz", Kind::Frequency, 2400},
      {"1e6 Hz", Kind::Frequency, 1},
      {"100kHz", Kind::Frequency, 0.1L},
      {"2.4G", Kind::Frequency, 2400},
      {"433.92M", Kind::Frequency, 433.92L},
      {"145 m", Kind::Frequency, 145},  // no one means millihertz
      {"145 Hzz", Kind::Frequency, kRefused},
      {"145mm", Kind::Frequency, kRefused},
      // Length in mm; a lone m is the metre.
      {"1.6", Kind::Length, 1.6L},
      {"1.6mm", Kind::Length, 1.6L},
      {"62mil", Kind::Length, 62 * 0.0254L},
      {"62 mils", Kind::Length, 62 * 0.0254L},
      {"0.062in", Kind::Length, 0.062L * 25.4L},
      {"35um", Kind::Length, 0.035L},
      {"35\xC2\xB5m", Kind::Length, 0.035L},
      {"1.6e-3m", Kind::Length, 1.6L},
      {"0.16cm", Kind::Length, 1.6L},
      {"1.6 MHz", Kind::Length, kRefused},
      // Thickness in micrometres.
      {"30", Kind::Thickness, 30},
      {"35um", Kind::Thickness, 35},
      {"35 \xCE\xBCm", Kind::Thickness, 35},
      {"1.4mil", Kind::Thickness, 1.4L * 25.4L},
      {"0.035mm", Kind::Thickness, 35},
      // Impedance in ohm.
      {"50", Kind::Impedance, 50},
      {"-25ohm", Kind::Impedance, -25},
      {"75 Ohms", Kind::Impedance, 75},
      {"50\xCE\xA9", Kind::Impedance, 50},
      {"1.2k", Kind::Impedance, 1200},
      {"1.2 kohm", Kind::Impedance, 1200},
      {"50 V", Kind::Impedance, kRefused},
      // Plain numbers take no unit at all.
      {".66", Kind::Plain, 0.66L},
      {"  4.5  ", Kind::Plain, 4.5L},
      {"1D-1", Kind::Plain, 0.1L},
      {"0.66 mm", Kind::Plain, kRefused},
      // Nothing, no number, trailing garbage, overflow.
      {"", Kind::Plain, kRefused},
      {"   ", Kind::Frequency, kRefused},
      {"MHz", Kind::Frequency, kRefused},
      {"1.6mm x", Kind::Length, kRefused},
      {"1,6", Kind::Length, kRefused},
      {"1e5000", Kind::Plain, kRefused},
      {"1e4931GHz", Kind::Frequency, kRefused},
  };
  for (const auto& c : cases) {
    const auto value = ParseQuantity(c.text, c.kind);
    ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
    if (!value) continue;
    const long double tolerance = 1e-17L * (*c.value < 0 ? -*c.value : *c.value);
    EXPECT_NEAR(static_cast<double>(*value), static_cast<double>(*c.value), static_cast<double>(tolerance)) << c.text;
    EXPECT_EQ(engine::ToStoredFloat(*value), engine::ToStoredFloat(*c.value)) << c.text;
  }
}

// Without a unit, or in the screen's own unit, the value is the entry's.
TEST(Quantity, ValueInTheScreensUnitIsExactlyTheEntrysNumber) {
  for (const char* digits : {"145", "0.543", "1.6", "1.0000001", "3.4028236e38", "-0.1e-40"}) {
    const long double entry = *engine::ParseEntryLine(digits);
    EXPECT_EQ(*ParseQuantity(digits, Kind::Plain), entry) << digits;
    EXPECT_EQ(*ParseQuantity(std::string(digits) + "MHz", Kind::Frequency), entry) << digits;
    EXPECT_EQ(*ParseQuantity(std::string(digits) + " mm", Kind::Length), entry) << digits;
    EXPECT_EQ(*ParseQuantity(std::string(digits) + "um", Kind::Thickness), entry) << digits;
    EXPECT_EQ(*ParseQuantity(std::string(digits) + "ohm", Kind::Impedance), entry) << digits;
  }
}

}  // namespace
}  // namespace mirqa::engine::quantity
