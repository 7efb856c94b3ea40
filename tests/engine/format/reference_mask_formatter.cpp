// The mask formatter as it was before it was rewritten for speed, built
// on printf's "%.15e": kept unchanged as the oracle that the fast formatter
// must match digit for digit.
#include "engine/format/reference_mask_formatter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace mirqa::engine::reference {
namespace {

// One "#" field of a mask: P integer positions, optionally a point with D
// decimals, optionally the four-caret exponent marker.
struct Field {
  std::size_t begin = 0;  // first character in the mask
  std::size_t end = 0;    // one past its last character
  std::size_t integerPositions = 0;
  bool hasPoint = false;
  std::size_t decimals = 0;
  bool exponent = false;
};

// A magnitude as significant decimal digits d0.d1d2... times 10^exponent.
struct Decimal {
  std::string digits;
  long exponent = 0;
};

constexpr std::string_view kExponentMarker = "^^^^";

std::size_t CountHashes(std::string_view mask, std::size_t at) {
  std::size_t count = 0;
  while (at + count < mask.size() && mask[at + count] == '#') ++count;
  return count;
}

bool StartsField(std::string_view mask, std::size_t at) {
  if (mask[at] == '#') return true;
  return mask[at] == '.' && at + 1 < mask.size() && mask[at + 1] == '#';
}

Field ReadField(std::string_view mask, std::size_t at) {
  Field field;
  field.begin = at;
  field.integerPositions = CountHashes(mask, at);
  at += field.integerPositions;
  if (at < mask.size() && mask[at] == '.') {
    field.hasPoint = true;
    ++at;
    field.decimals = CountHashes(mask, at);
    at += field.decimals;
  }
  if (mask.substr(at, kExponentMarker.size()) == kExponentMarker) {
    field.exponent = true;
    at += kExponentMarker.size();
  }
  field.end = at;
  return field;
}

std::vector<Field> ReadFields(std::string_view mask) {
  std::vector<Field> fields;
  std::size_t at = 0;
  while (at < mask.size()) {
    if (StartsField(mask, at)) {
      fields.push_back(ReadField(mask, at));
      at = fields.back().end;
    } else {
      ++at;
    }
  }
  return fields;
}

// The value as it is held in binary, expanded to 16 significant digits; the
// rounding for the field is done on these digits, never in binary, so that
// 0.125 shows as 0.13 and the float 2.675 (2.67499995...) as 2.67.
Decimal SixteenDigitMagnitude(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15e", std::fabs(value));
  Decimal decimal;
  decimal.digits += text[0];
  decimal.digits.append(text + 2, 15);
  decimal.exponent = std::strtol(text + 18, nullptr, 10);
  if (decimal.digits[0] == '0') decimal.exponent = 0;
  return decimal;
}

char DigitAt(const Decimal& x, long power) {
  const long index = x.exponent - power;
  if (index < 0 || index >= static_cast<long>(x.digits.size())) return '0';
  return x.digits[static_cast<std::size_t>(index)];
}

// Adds one to the last digit of a digit string; returns false when the carry
// runs out of the front (all nines became zeros).
bool Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return true;
    }
    *it = '0';
  }
  return false;
}

struct FixedDigits {
  std::string integer;   // without leading zeros; empty below 1
  std::string fraction;  // exactly the field's decimals
};

// Rounds to `places` decimals, a half away from zero.
FixedDigits RoundToPlaces(const Decimal& x, std::size_t places) {
  const long lowest = -static_cast<long>(places);
  const long highest = std::max(x.exponent, 0L);
  std::string digits;
  digits.reserve(static_cast<std::size_t>(highest - lowest + 2));
  for (long power = highest; power >= lowest; --power) digits += DigitAt(x, power);
  if (DigitAt(x, lowest - 1) >= '5' && !Increment(digits)) digits.insert(digits.begin(), '1');

  FixedDigits fixed;
  const std::size_t integerLength = digits.size() - places;
  fixed.fraction = digits.substr(integerLength);
  const std::string integer = digits.substr(0, integerLength);
  const std::size_t firstNonZero = integer.find_first_not_of('0');
  if (firstNonZero != std::string::npos) fixed.integer = integer.substr(firstNonZero);
  return fixed;
}

// Rounds to `significant` digits, a half away from zero; zero stays zero
// with exponent 0.
Decimal RoundToSignificant(const Decimal& x, std::size_t significant) {
  Decimal rounded;
  rounded.exponent = x.exponent;
  if (x.digits[0] == '0') {
    rounded.digits.assign(significant, '0');
    rounded.exponent = 0;
    return rounded;
  }
  for (std::size_t i = 0; i < significant; ++i) rounded.digits += i < x.digits.size() ? x.digits[i] : '0';
  const bool roundUp = significant < x.digits.size() && x.digits[significant] >= '5';
  if (roundUp && !Increment(rounded.digits)) {
    rounded.digits.insert(rounded.digits.begin(), '1');
    rounded.digits.pop_back();
    ++rounded.exponent;
  }
  return rounded;
}

std::string ExponentText(long exponent) {
  std::string digits = std::to_string(std::labs(exponent));
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return std::string("E") + (exponent < 0 ? '-' : '+') + digits;
}

// The first integer position is reserved for the sign; the mantissa gets
// the others, and the exponent is chosen to fill exactly those.
std::string FormatExponent(const Field& field, const Decimal& magnitude, bool negative) {
  std::size_t mantissaDigits = field.integerPositions > 1 ? field.integerPositions - 1 : 0;
  std::size_t significant = mantissaDigits + field.decimals;
  if (significant == 0) {
    significant = 1;
    mantissaDigits = 1;
  }
  const Decimal rounded = RoundToSignificant(magnitude, significant);
  const long exponent = rounded.digits[0] == '0' ? 0 : rounded.exponent + 1 - static_cast<long>(mantissaDigits);

  std::string text;
  const std::size_t taken = mantissaDigits + (negative ? 1 : 0);
  if (field.integerPositions > taken) text.assign(field.integerPositions - taken, ' ');
  if (negative) text += '-';
  text += rounded.digits.substr(0, mantissaDigits);
  if (field.hasPoint) {
    text += '.';
    text += rounded.digits.substr(mantissaDigits);
  }
  return text + ExponentText(exponent);
}

// Room beyond the field for which the number is still written out in full
// behind the "%" marker; wider numbers switch to exponent form.
constexpr std::size_t kMaxFixedOverflow = 4;

std::string FormatFixed(const Field& field, const Decimal& magnitude, bool negative) {
  const FixedDigits fixed = RoundToPlaces(magnitude, field.decimals);
  const std::size_t needed = fixed.integer.size() + (negative ? 1 : 0);
  const std::string fraction = field.hasPoint ? "." + fixed.fraction : std::string();

  if (needed <= field.integerPositions) {
    std::string text = negative ? "-" : "";
    // A lone "0" shows a magnitude below 1 only when the sign leaves room.
    if (fixed.integer.empty() && needed < field.integerPositions) text += '0';
    text += fixed.integer + fraction;
    const std::size_t width = field.integerPositions + fraction.size();
    return std::string(width - text.size(), ' ') + text;
  }
  if (needed - field.integerPositions <= kMaxFixedOverflow) {
    return "%" + std::string(negative ? "-" : "") + fixed.integer + fraction;
  }
  return "%" + FormatExponent(field, magnitude, negative);
}

std::size_t FieldWidth(const Field& field) {
  return field.integerPositions + (field.hasPoint ? 1 + field.decimals : 0) +
         (field.exponent ? kExponentMarker.size() : 0);
}

// NaN and the infinities take the whole field, right-aligned as digits are,
// so that nothing of a wider figure printed there before is left behind.
std::string NonFiniteText(const Field& field, double value) {
  const std::string_view text = std::isnan(value) ? "%NaN" : value < 0 ? "%-Inf" : "%Inf";
  const std::size_t width = FieldWidth(field);
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

std::string FormatField(const Field& field, double value) {
  if (!std::isfinite(value)) return NonFiniteText(field, value);
  const Decimal magnitude = SixteenDigitMagnitude(value);
  const bool negative = value < 0;
  return field.exponent ? FormatExponent(field, magnitude, negative) : FormatFixed(field, magnitude, negative);
}

double AsDouble(const MaskValue& value) {
  return std::visit([](auto v) { return static_cast<double>(v); }, value);
}

}  // namespace

std::string ReferenceFormatWithMask(std::string_view mask, std::initializer_list<MaskValue> values) {
  const std::vector<Field> fields = ReadFields(mask);
  if (fields.empty()) return std::string(mask);

  auto literalAfter = [&](std::size_t index) {
    const std::size_t from = fields[index].end;
    const std::size_t to = index + 1 < fields.size() ? fields[index + 1].begin : mask.size();
    return mask.substr(from, to - from);
  };

  std::string text(mask.substr(0, fields[0].begin));
  std::size_t next = 0;
  for (const MaskValue& value : values) {
    if (next == fields.size()) {  // more values than fields: the mask starts over
      next = 0;
      text += mask.substr(0, fields[0].begin);
    }
    text += FormatField(fields[next], AsDouble(value));
    text += literalAfter(next);
    ++next;
  }
  return text;
}

}  // namespace mirqa::engine::reference
