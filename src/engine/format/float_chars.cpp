#include "engine/format/float_chars.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <type_traits>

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

// The fewest significant digits that read back exactly (the form, fixed or
// with an exponent, may differ from to_chars').
template <typename T, typename Read>
std::string ShortestWithCLibrary(T value, int mostDigits, Read read) {
  char text[32];
  for (int digits = 1; digits <= mostDigits; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (read(text) == value) break;
  }
  return text;
}

std::string ShortestDoubleWithCLibrary(double value) {
  return ShortestWithCLibrary(value, 17, [](const char* text) { return std::strtod(text, nullptr); });
}

std::string ShortestFloatWithCLibrary(float value) {
  return ShortestWithCLibrary(value, 9, [](const char* text) { return std::strtof(text, nullptr); });
}

}  // namespace mirqa::engine
