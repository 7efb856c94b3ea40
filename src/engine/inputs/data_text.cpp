#include "engine/inputs/data_text.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/format/float_chars.h"
#include "engine/format/number_text.h"

namespace mirqa::engine {
namespace {

constexpr int kSignificantDigits = 7;

// The thirteen reals in file order; N follows them.
constexpr std::array<float StoredInputs::*, 13> kRealFields = {
    &StoredInputs::zo, &StoredInputs::sLambda, &StoredInputs::rs, &StoredInputs::xs, &StoredInputs::f,
    &StoredInputs::fWork, &StoredInputs::vf, &StoredInputs::tuneIncrement, &StoredInputs::er,
    &StoredInputs::h, &StoredInputs::t, &StoredInputs::w, &StoredInputs::dw,
};

// A magnitude as digits d0 d1 ... with the value d0.d1... x 10^exponent.
struct Digits {
  std::string digits;
  int exponent = 0;
};

// The float's exact decimal expansion: a float has fewer than 120
// significant decimal digits, so nothing here is rounded.
Digits ExactDigits(float magnitude) {
  char text[160];
  std::snprintf(text, sizeof text, "%.120e", static_cast<double>(magnitude));
  Digits exact;
  exact.digits += text[0];
  exact.digits.append(text + 2, 120);
  exact.exponent = std::atoi(text + 123);
  return exact;
}

// Seven significant digits, a half in the eighth rounding away from zero,
// trailing zeros dropped.
Digits RoundForFile(float magnitude) {
  const Digits exact = ExactDigits(magnitude);
  Digits rounded{exact.digits.substr(0, kSignificantDigits), exact.exponent};
  if (exact.digits[kSignificantDigits] >= '5') {
    int at = kSignificantDigits - 1;
    while (at >= 0 && rounded.digits[static_cast<std::size_t>(at)] == '9') {
      rounded.digits[static_cast<std::size_t>(at)] = '0';
      --at;
    }
    if (at < 0) {
      rounded.digits.insert(rounded.digits.begin(), '1');
      rounded.digits.pop_back();
      ++rounded.exponent;
    } else {
      ++rounded.digits[static_cast<std::size_t>(at)];
    }
  }
  rounded.digits.erase(rounded.digits.find_last_not_of('0') + 1);
  return rounded;
}

// D x 10^e with D the n kept digits.
std::string PlainText(const std::string& digits, int e) {
  const int n = static_cast<int>(digits.size());
  if (n + e <= 0) return "." + std::string(static_cast<std::size_t>(-(n + e)), '0') + digits;
  if (e >= 0) return digits + std::string(static_cast<std::size_t>(e), '0');
  const auto point = static_cast<std::size_t>(n + e);
  return digits.substr(0, point) + "." + digits.substr(point);
}

std::string ExponentText(const std::string& digits, int exponent) {
  std::string text(1, digits[0]);
  if (digits.size() > 1) text += "." + digits.substr(1);
  std::string power = std::to_string(std::abs(exponent));
  if (power.size() < 2) power.insert(power.begin(), '0');
  return text + "E" + (exponent < 0 ? "-" : "+") + power;
}

// Fields of the file: blanks before a field are skipped; a field ends at a
// comma, a space, a carriage return (taking a line feed after it) or a lone
// line feed, as a hand-typed file may have; a comma after the blanks that
// follow a field still belongs to that field.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  // The next field's text, or nullopt when the text ends before it begins.
  std::optional<std::string_view> Next() {
    SkipSpaces();
    if (at_ == text_.size()) return std::nullopt;
    const std::size_t begin = at_;
    while (at_ < text_.size() && !EndsField(text_[at_])) ++at_;
    const std::string_view field = text_.substr(begin, at_ - begin);
    if (at_ < text_.size()) TakeTerminator();
    return field;
  }

 private:
  static bool EndsField(char c) { return c == ',' || c == ' ' || c == '\r' || c == '\n'; }

  void SkipSpaces() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }

  void TakeTerminator() {
    const char terminator = text_[at_++];
    if (terminator == '\r' && at_ < text_.size() && text_[at_] == '\n') {
      ++at_;
    } else if (terminator == ' ') {
      SkipSpaces();
      if (at_ < text_.size() && text_[at_] == ',') ++at_;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The number at the start of a field; a field without one reads as 0.
long double FieldValue(std::string_view field) {
  const auto number = ParseLeadingNumber(field);
  return number ? number->value : 0.0L;
}

// N is rounded halves to even and must then lie in the 16-bit range.
std::optional<std::int16_t> CountFromField(long double value) {
  if (!(value >= -32768.5L && value < 32767.5L)) return std::nullopt;
  return ToStoredInteger(value);
}

}  // namespace

std::string FormatFileReal(float value) {
  // Infinities and NaN never arise from the program's own values; should one
  // come, the file still holds a number that reads back: the largest float
  // for an infinity, 0 for NaN.
  if (std::isnan(value)) return "0";
  if (std::isinf(value)) value = std::copysign(FLT_MAX, value);
  if (value == 0) return "0";

  const Digits rounded = RoundForFile(std::fabs(value));
  const int n = static_cast<int>(rounded.digits.size());
  const int e = rounded.exponent - (n - 1);
  const std::string text = (e >= -7 && e <= 7 && n + e <= 7) ? PlainText(rounded.digits, e)
                                                             : ExponentText(rounded.digits, rounded.exponent);
  return value < 0 ? "-" + text : text;
}

// The fourteen fields, each real as text writes it, without a line end.
static std::string FormatFields(const StoredInputs& inputs, std::string (*text)(float)) {
  std::string line;
  for (const auto field : kRealFields) {
    line += text(inputs.*field);
    line += ',';
  }
  line += std::to_string(inputs.n);
  return line;
}

std::string FormatStoredInputs(const StoredInputs& inputs) { return FormatFields(inputs, FormatFileReal) + "\r\n"; }

std::string FormatSharedInputs(const StoredInputs& inputs) { return FormatFields(inputs, ShortestFloat); }

std::optional<StoredInputs> ParseStoredInputs(std::string_view text) {
  FieldReader reader(text);
  StoredInputs inputs;
  for (const auto field : kRealFields) {
    const auto fieldText = reader.Next();
    if (!fieldText) return std::nullopt;
    inputs.*field = ToStoredFloat(FieldValue(*fieldText));
  }
  const auto countText = reader.Next();
  if (!countText) return std::nullopt;
  const auto count = CountFromField(FieldValue(*countText));
  if (!count) return std::nullopt;
  inputs.n = *count;
  return inputs;
}

std::optional<StoredInputs> ParseSharedInputs(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  std::size_t fields = 0;
  for (std::size_t begin = 0;; ++fields) {
    const std::size_t end = std::min(text.find(',', begin), text.size());
    const std::string_view field = text.substr(begin, end - begin);
    const auto number = ParseLeadingNumber(field);
    if (!number || number->length != field.size()) return std::nullopt;
    if (fields == kRealFields.size() && (number->value != std::trunc(number->value) || !CountFromField(number->value)))
      return std::nullopt;
    if (end == text.size()) break;
    begin = end + 1;
  }
  if (fields != kRealFields.size()) return std::nullopt;  // N is field 14
  return ParseStoredInputs(text);
}

}  // namespace mirqa::engine
