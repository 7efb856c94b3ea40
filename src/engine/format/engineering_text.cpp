#include "engine/format/engineering_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mirqa::engine {
namespace {

// Prefixes from 1e-15 to 1e12 in steps of 1e3.
constexpr std::string_view kPrefixes[] = {"f", "p", "n", "\xC2\xB5", "m", "", "k", "M", "G", "T"};
constexpr int kLowestExponent = -15;
constexpr int kHighestExponent = 12;

struct Scientific {
  bool negative = false;
  std::string digits;  // exactly the significant digits asked for
  int exponent = 0;    // of the first digit
};

// The C library rounds the decimal expansion correctly; only the digits
// and the exponent are taken from its text, so the locale's decimal point
// does not matter.
Scientific Rounded(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
  Scientific result;
  const char* c = text;
  if (*c == '-') {
    result.negative = true;
    ++c;
  }
  for (; *c && *c != 'e' && *c != 'E'; ++c) {
    if (*c >= '0' && *c <= '9') result.digits += *c;
  }
  if (*c) result.exponent = std::atoi(c + 1);
  return result;
}

std::string Joined(std::string number, std::string_view prefix, std::string_view unit) {
  std::string text = std::move(number);
  if (!prefix.empty() || !unit.empty()) {
    text += ' ';
    text += prefix;
    text += unit;
  }
  return text;
}

}  // namespace

std::string EngineeringText(double value, std::string_view unit, int digits) {
  digits = std::clamp(digits, 1, 17);
  if (std::isnan(value)) return Joined("nan", "", unit);
  if (std::isinf(value)) return Joined(value < 0 ? "-inf" : "inf", "", unit);
  if (value == 0) return Joined("0", "", unit);

  const Scientific s = Rounded(value, digits);
  const int group = static_cast<int>(std::floor(s.exponent / 3.0)) * 3;
  if (group < kLowestExponent || group > kHighestExponent) {
    std::string mantissa = s.digits.substr(0, 1);
    if (digits > 1) mantissa += "." + s.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%+03d", s.exponent);
    return Joined((s.negative ? "-" : "") + mantissa + exponent, "", unit);
  }
  // Digits before the point: 1, 2 or 3; zeros fill in when fewer digits
  // were asked for ("200" of 2e2 at one digit).
  const int whole = s.exponent - group + 1;
  std::string digitsText = s.digits;
  if (static_cast<int>(digitsText.size()) < whole) digitsText.append(whole - digitsText.size(), '0');
  std::string number = s.negative ? "-" : "";
  number += digitsText.substr(0, whole);
  if (static_cast<int>(digitsText.size()) > whole) number += "." + digitsText.substr(whole);
  return Joined(number, kPrefixes[(group - kLowestExponent) / 3], unit);
}

}  // namespace mirqa::engine
