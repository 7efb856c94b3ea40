// Values for a person to read, in engineering notation: a mantissa of the
// given significant digits from 1 to 999 and an SI prefix joined to the
// unit ("4.61 pF", "195 nH", "21.8 mm", "1.50 kΩ").
#pragma once

#include <string>
#include <string_view>

namespace mirqa::engine {

// value in the unit's base (farad, henry, metre, ohm, hertz), rounded to
// digits significant digits (1 to 17; trailing zeros kept, as they are
// significant), with the prefix f, p, n, µ (UTF-8), m, k, M, G or T that
// puts the mantissa in [1, 1000). Zero is "0 F"; a value beyond the
// prefixes keeps the base unit in scientific notation ("1.00e-18 F"); a
// value that is not finite is "nan" or "inf" with the unit. unit may be
// empty, and then the prefix stands alone ("4.61 p").
std::string EngineeringText(double value, std::string_view unit, int digits = 3);

}  // namespace mirqa::engine
