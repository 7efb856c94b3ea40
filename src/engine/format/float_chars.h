// Decimal text of doubles that does not depend on the C locale. Standard
// libraries whose <charconv> lacks floating point (the browser build's)
// take the same texts through the C library, whose locale is "C" there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mirqa::engine {

// The whole text as a decimal number in from_chars' general format (no
// plus sign, no hexadecimal); nothing when any of it is left over or
// the value is out of the range of a double.
std::optional<double> ReadDouble(std::string_view text);

// The shortest text that reads back as the same double, as to_chars
// writes it ("50", "0.001", "1e-05", "1.5e+20") in every build.
std::string ShortestDouble(double value);
std::string ShortestFloat(float value);

// The C library's path of the two, used where <charconv> cannot; only for
// the C locale.
std::optional<double> ReadDoubleWithCLibrary(std::string_view text);
std::string ShortestDoubleWithCLibrary(double value);
std::string ShortestFloatWithCLibrary(float value);

}  // namespace mirqa::engine
