#include "engine/format/engineering_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace mirqa::engine {
namespace {

TEST(EngineeringText, PrefixAndSignificantDigits) {
  struct Case {
    double value;
    const char* unit;
    int digits;
    const char* text;
  };
  const Case cases[] = {
      {4.6108e-12, "F", 3, "4.61 pF"},
      {1.95e-7, "H", 3, "195 nH"},
      {0.0218, "m", 3, "21.8 mm"},
      {1.5e-12, "F", 3, "1.50 pF"},  // trailing zeros are significant
      {1500, "\xCE\xA9", 3, "1.50 k\xCE\xA9"},
      {50, "\xCE\xA9", 3, "50.0 \xCE\xA9"},
      {145e6, "Hz", 4, "145.0 MHz"},
      {-2.2e-6, "H", 2, "-2.2 \xC2\xB5H"},
      {999.6e-9, "H", 3, "1.00 \xC2\xB5H"},  // rounding carries into the next prefix
      {999.4e-9, "H", 3, "999 nH"},
      {2e2, "", 1, "200"},
      {4.61e-12, "", 3, "4.61 p"},
      {1, "m", 3, "1.00 m"},
      {0, "F", 3, "0 F"},
      {1e-18, "F", 3, "1.00e-18 F"},  // beyond the prefixes
      {3.3e15, "Hz", 2, "3.3e+15 Hz"},
  };
  for (const Case& c : cases) EXPECT_EQ(EngineeringText(c.value, c.unit, c.digits), c.text) << c.value;
}

TEST(EngineeringText, NotFinite) {
  EXPECT_EQ(EngineeringText(std::nan(""), "F"), "nan F");
  EXPECT_EQ(EngineeringText(-std::numeric_limits<double>::infinity(), "H"), "-inf H");
}

}  // namespace
}  // namespace mirqa::engine
