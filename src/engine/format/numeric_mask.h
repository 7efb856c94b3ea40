// Numeric masks: a text with runs of "#" as digit positions, an optional
// "." with decimals and an optional "^^^^" exponent marker. Every number the
// program shows or prints is formatted by one.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace mirqa::engine {

// A value for a mask field: a single-precision real or a 16-bit integer.
using MaskValue = std::variant<float, std::int16_t>;

// Formats the values into the mask's fields, left to right, with the
// literal text around them; stops in front of the first unused field.
// Never fails: a value too wide for its field gets the "%" overflow form,
// and infinities and NaN print as "%Inf", "%-Inf" and "%NaN", right-aligned
// in the whole width of their field.
std::string FormatWithMask(std::string_view mask, std::initializer_list<MaskValue> values);

}  // namespace mirqa::engine
