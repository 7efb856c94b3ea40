#include "engine/format/float_chars.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

namespace mirqa::engine {
namespace {

// Some standard libraries declare the floating-point overloads deleted.
template <typename T>
constexpr bool kCharconvReads = requires(T& value, const char* text) { std::from_chars(text, text, value); };
template <typename T>
constexpr bool kCharconvWrites = requires(T value, char* text) { std::to_chars(text, text, value); };

template <typename T>
std::optional<T> ReadWithCharconv(std::string_view text) {
  if constexpr (kCharconvReads<T>) {
    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  } else {
    return ReadDoubleWithCLibrary(text);
  }
}

template <typename T>
std::string ShortestWithCharconv(T value) {
  if constexpr (kCharconvWrites<T>) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
  } else {
    if constexpr (std::is_same_v<T, float>) {
      return ShortestFloatWithCLibrary(value);
    } else {
      return ShortestDoubleWithCLibrary(value);
    }
  }
}

}  // namespace

std::optional<double> ReadDouble(std::string_view text) { return ReadWithCharconv<double>(text); }

std::string ShortestDouble(double value) { return ShortestWithCharconv(value); }

std::string ShortestFloat(float value) { return ShortestWithCharconv(value); }

std::optional<double> ReadDoubleWithCLibrary(std::string_view text) {
  // strtod also takes a plus sign, leading space and hexadecimal, none of
  // which from_chars' general format takes.
  if (text.empty() || text.front() == '+' || text.find_first_of("xX \t\n\v\f\r") != std::string_view::npos)
    return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (errno == ERANGE || end != copy.c_str() + copy.size()) return std::nullopt;
  return value;
}

// A decimal d.ddd x 10^exponent: its significant digits, no trailing zeros.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// printf's "%.*e" text, "-d.ddde-XX".
Decimal FromScientific(const char* text) {
  Decimal decimal;
  decimal.negative = text[0] == '-';
  const char* at = text + (decimal.negative ? 1 : 0);
  for (; *at != 'e'; ++at) {
    if (*at != '.') decimal.digits += *at;
  }
  decimal.exponent = std::atoi(at + 1);
  return decimal;
}

// The next decimal of as many digits away from zero: 1.99 -> 2.00.
Decimal NextAway(Decimal decimal) {
  std::size_t i = decimal.digits.size();
  while (i > 0 && decimal.digits[i - 1] == '9') decimal.digits[--i] = '0';
  if (i == 0) {
    decimal.digits.insert(decimal.digits.begin(), '1');
    decimal.digits.pop_back();
    ++decimal.exponent;
  } else {
    ++decimal.digits[i - 1];
  }
  return decimal;
}

std::string Text(const Decimal& decimal) {
  return (decimal.negative ? "-" : "") + decimal.digits + "e" +
         std::to_string(decimal.exponent - static_cast<int>(decimal.digits.size()) + 1);
}

// The text to_chars writes for a value with these shortest digits: fixed
// or scientific, whichever is shorter, fixed when they tie. A whole number
// in fixed form is written with all its exact digits ("67108872", not the
// shortest digits padded with zeros, "67108870").
template <typename T>
std::string ToCharsLayout(T value, Decimal decimal) {
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
  const std::string& digits = decimal.digits;
  const int count = static_cast<int>(digits.size());
  const int exponent = decimal.exponent;
  std::string fixed;
  if (exponent >= count - 1) {
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
    fixed = whole + (decimal.negative ? 1 : 0);
  } else if (exponent >= 0) {
    fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
            digits.substr(static_cast<std::size_t>(exponent + 1));
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  // The comparison is of the shortest digits in either form.
  const std::size_t fixedLength = exponent >= count - 1 ? static_cast<std::size_t>(exponent + 1) : fixed.size();
  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific += "." + digits.substr(1);
  char power[16];
  std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  scientific += power;
  return (decimal.negative ? "-" : "") + (fixedLength <= scientific.size() ? fixed : scientific);
}

// The decimal's value when double arithmetic reads it exactly as strtod
// does: up to 15 digits are a whole number below 2^53 and 10^0 to 10^22
// are doubles, so one multiplication or division, rounded once, is the
// correctly rounded value (Clinger's fast path). In the browser build
// strtod works in software long double and costs a hundred times more.
std::optional<double> ReadQuickly(const Decimal& decimal) {
  constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (decimal.digits.size() > 15) return std::nullopt;
  const int scale = decimal.exponent - static_cast<int>(decimal.digits.size()) + 1;
  if (scale < -22 || scale > 22) return std::nullopt;
  std::int64_t whole = 0;
  for (const char digit : decimal.digits) whole = whole * 10 + (digit - '0');
  const auto mantissa = static_cast<double>(whole);
  const double magnitude = scale >= 0 ? mantissa * kPowers[scale] : mantissa / kPowers[-scale];
  return decimal.negative ? -magnitude : magnitude;
}

// The fewest significant digits that read back exactly, laid out as
// to_chars lays them out. At a power of two the gap to the next value down
// is half the gap up, so the nearest decimal of a length may miss while
// the next one away from zero still reads back. Whether some decimal of a
// length reads back only turns from no to yes as the length grows (one
// more digit is always as near or nearer), so the length is found by
// halving. printf writes all the digits once; a shorter nearest decimal is
// those rounded, which is printf's own rounding unless the digits cut off
// are a five and zeros, where only the exact value tells which way.
template <typename T, typename Read>
std::string ShortestWithCLibrary(T value, int mostDigits, Read read) {
  char text[40];
  if (!std::isfinite(value)) {
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
  }
  std::snprintf(text, sizeof text, "%.*e", mostDigits - 1, static_cast<double>(value));
  const Decimal all = FromScientific(text);
  const auto nearest = [&](int digits) {
    const std::string_view cut = std::string_view(all.digits).substr(static_cast<std::size_t>(digits));
    if (!cut.empty() && cut.front() == '5' && cut.find_first_not_of('0', 1) == std::string_view::npos) {
      char tie[40];
      std::snprintf(tie, sizeof tie, "%.*e", digits - 1, static_cast<double>(value));
      return FromScientific(tie);
    }
    Decimal decimal{all.negative, all.digits.substr(0, static_cast<std::size_t>(digits)), all.exponent};
    return !cut.empty() && cut.front() >= '5' ? NextAway(decimal) : decimal;
  };
  const auto readsBack = [&](const Decimal& decimal) {
    if constexpr (std::is_same_v<T, double>) {
      if (const std::optional<double> quick = ReadQuickly(decimal)) return *quick == value;
    }
    return read(Text(decimal).c_str()) == value;
  };
  // The decimal of these many digits that reads back, if there is one.
  const auto readingBack = [&](int digits) -> std::optional<Decimal> {
    Decimal near = nearest(digits);
    if (readsBack(near)) return near;
    if (value != 0) {
      Decimal away = NextAway(near);
      if (readsBack(away)) return away;
    }
    return std::nullopt;
  };
  int fewest = 1;
  int most = mostDigits;  // reads back; its decimal found below if never tried
  std::optional<Decimal> found;
  while (fewest < most) {
    const int middle = (fewest + most) / 2;
    if (std::optional<Decimal> decimal = readingBack(middle)) {
      most = middle;
      found = std::move(decimal);
    } else {
      fewest = middle + 1;
    }
  }
  if (!found) found = readingBack(most);
  return ToCharsLayout(value, found ? *found : all);
}

std::string ShortestDoubleWithCLibrary(double value) {
  return ShortestWithCLibrary(value, 17, [](const char* text) { return std::strtod(text, nullptr); });
}

std::string ShortestFloatWithCLibrary(float value) {
  return ShortestWithCLibrary(value, 9, [](const char* text) { return std::strtof(text, nullptr); });
}

}  // namespace mirqa::engine
