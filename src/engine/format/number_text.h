// Reading numbers written in the usual notation of a real: optional sign,
// digits, optional decimal point and digits, optional exponent (E or D,
// optional sign, digits). Shared by the line entry and the data-file reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace mirqa::engine {

struct LeadingNumber {
  long double value = 0;   // exact enough to round once to float
  std::size_t length = 0;  // characters taken from the text
};

// The number at the very start of text (no blanks skipped), or nullopt when
// the text does not start with one. A lone sign or point is not a number.
std::optional<LeadingNumber> ParseLeadingNumber(std::string_view text);

// Rounds to the nearest float; magnitudes beyond the float range become the
// largest finite float of that sign, so an entry always stays representable.
float ToStoredFloat(long double value);

// Rounds to the nearest integer, halves to even, clamped to -32768..32767.
std::int16_t ToStoredInteger(long double value);

// The line entry's reading of a whole line: blanks around one number; an
// empty or blank line is 0. nullopt when the line is not one number.
std::optional<long double> ParseEntryLine(std::string_view line);

}  // namespace mirqa::engine
