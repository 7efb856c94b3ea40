// Values typed on the command line: a number as the screen's entry reads
// it, optionally followed by a unit or SI prefix, converted to the unit the
// screen itself uses for that input.
#pragma once

#include <optional>
#include <string_view>

namespace mirqa::engine::quantity {

enum class Kind {
  Plain,      // ratios and counts: vf, s/lambda, Er; no unit accepted
  Frequency,  // MHz; Hz, kHz, MHz, GHz or a bare k, M, G (any case)
  Length,     // mm; mm, cm, m, um (µm), mil (mils), in (inch)
  Thickness,  // µm; the same units as Length
  Impedance,  // ohm, for Zo, Rs and Xs; ohm (ohms, Ω), k, kohm (kΩ)
};

// The value in the screen's unit, or nullopt when the text is not one
// number with an optional unit of that kind (blanks allowed around both and
// between them), or when the converted value is not finite. A value with no
// unit is exactly what the screen's entry reads from the same digits.
std::optional<long double> ParseQuantity(std::string_view text, Kind kind);

}  // namespace mirqa::engine::quantity
