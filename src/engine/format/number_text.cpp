#include "engine/format/number_text.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

namespace mirqa::engine {
namespace {

// Significant digits kept from the mantissa. Every decimal that lies exactly
// halfway between two floats has fewer than this, so with a sticky digit
// for whatever is dropped the rounding to float is the same as from the
// full text.
constexpr std::size_t kKeptDigits = 120;

// Exponent digits and the point's position saturate here: no text can be
// long enough for the difference to matter, and the sum of two of them
// still fits a long long.
constexpr long long kExponentLimit = 100'000'000'000'000'000;

// A decimal exponent far outside every floating type, used for anything
// beyond it so that the conversion sees a short exponent.
constexpr long long kConversionExponentLimit = 100'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

long long Saturate(long long value, long long limit = kExponentLimit) {
  if (value > limit) return limit;
  if (value < -limit) return -limit;
  return value;
}

// The mantissa as 0.<significant> x 10^scale, with the digits that did not
// fit folded into a sticky "1".
struct Mantissa {
  std::string significant;
  bool droppedNonZero = false;
  long long scale = 0;
  bool anyDigit = false;

  void AddDigit(char digit, bool beforePoint) {
    anyDigit = true;
    if (significant.empty() && digit == '0') {
      if (!beforePoint) scale = Saturate(scale - 1);
      return;
    }
    if (beforePoint) scale = Saturate(scale + 1);
    if (significant.size() < kKeptDigits) {
      significant += digit;
    } else if (digit != '0') {
      droppedNonZero = true;
    }
  }
};

// Reads an exponent's sign and digits from text[at]; returns the position
// after them, or 0 when no digit follows the optional sign (the letter is
// then not part of the number).
std::size_t ReadExponent(std::string_view text, std::size_t at, long long& exponent) {
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  if (at >= text.size() || !IsDigit(text[at])) return 0;
  long long magnitude = 0;
  while (at < text.size() && IsDigit(text[at])) {
    magnitude = Saturate(magnitude * 10 + (text[at] - '0'));
    ++at;
  }
  exponent = negative ? -magnitude : magnitude;
  return at;
}

// Converts the bounded normalised text. The long double conversion can land
// exactly on a point halfway between two floats although the decimal lies
// beside it; then it is moved one step toward the correctly rounded float,
// so that rounding it to float later gives that float.
long double ConvertNormalised(const std::string& normalised) {
  long double value = std::strtold(normalised.c_str(), nullptr);
  const float nearest = std::strtof(normalised.c_str(), nullptr);
  if (std::isfinite(nearest) && ToStoredFloat(value) != nearest) {
    value = std::nextafter(value, static_cast<long double>(nearest));
  }
  return value == 0 ? 0.0L : value;  // an underflow to -0 reads as plain 0
}

}  // namespace

std::optional<LeadingNumber> ParseLeadingNumber(std::string_view text) {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';

  Mantissa mantissa;
  while (at < text.size() && IsDigit(text[at])) mantissa.AddDigit(text[at++], true);
  if (at < text.size() && text[at] == '.') {
    const std::size_t point = at++;
    while (at < text.size() && IsDigit(text[at])) mantissa.AddDigit(text[at++], false);
    if (!mantissa.anyDigit) at = point;
  }
  if (!mantissa.anyDigit) return std::nullopt;

  long long exponent = 0;
  if (at < text.size() && IsExponentLetter(text[at])) {
    if (const std::size_t after = ReadExponent(text, at + 1, exponent)) at = after;
  }

  LeadingNumber number;
  number.length = at;
  if (mantissa.significant.empty()) return number;  // zero, whatever its sign

  std::string normalised = negative ? "-0." : "0.";
  normalised += mantissa.significant;
  if (mantissa.droppedNonZero) normalised += '1';
  normalised += 'e';
  normalised += std::to_string(Saturate(mantissa.scale + exponent, kConversionExponentLimit));
  number.value = ConvertNormalised(normalised);
  return number;
}

float ToStoredFloat(long double value) {
  if (std::isnan(value)) return 0.0f;
  // Beyond the largest float the nearest float would be infinite; an entry
  // keeps the largest finite one instead.
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

std::int16_t ToStoredInteger(long double value) {
  if (std::isnan(value)) return 0;
  if (value >= 32767.0L) return 32767;
  if (value <= -32768.0L) return -32768;
  long double whole = std::floor(value);
  const long double fraction = value - whole;
  if (fraction > 0.5L || (fraction == 0.5L && std::fmod(whole, 2.0L) != 0)) whole += 1;
  return static_cast<std::int16_t>(whole);
}

std::optional<long double> ParseEntryLine(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at == line.size()) return 0.0L;
  const auto number = ParseLeadingNumber(line.substr(at));
  if (!number) return std::nullopt;
  at += number->length;
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at != line.size()) return std::nullopt;
  return number->value;
}

}  // namespace mirqa::engine
