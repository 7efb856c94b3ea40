#include "engine/format/numeric_mask.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

namespace mirqa::engine {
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

// A magnitude as 16 significant decimal digits d0.d1d2... times 10^exponent.
struct Decimal {
  static constexpr std::size_t kDigits = 16;
  std::array<char, kDigits> digits{};
  long exponent = 0;
};

// The same 16 digits as one integer: the magnitude is leading * 10^(exponent
// - 15), and leading is 0 (exponent 0) for zero. The arithmetic of the
// common fixed fields works on this form; the digit form serves the rest.
struct Sixteen {
  std::uint64_t leading = 0;
  long exponent = 0;
};

constexpr std::array<std::uint64_t, 20> kTenTo = [] {
  std::array<std::uint64_t, 20> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// x / 10^k for k < 20, each power a constant divisor that the compiler
// turns into a multiplication: a division instruction would be the slowest
// step of a field.
template <std::size_t... K>
std::uint64_t DivideByTenTo(std::uint64_t x, std::size_t k, std::index_sequence<K...>) {
  std::uint64_t quotient = 0;
  static_cast<void>(((k == K && (quotient = x / kTenTo[K], true)) || ...));
  return quotient;
}
std::uint64_t DivideByTenTo(std::uint64_t x, std::size_t k) {
  return DivideByTenTo(x, k, std::make_index_sequence<kTenTo.size()>{});
}

Decimal SpreadDigits(Sixteen x) {
  Decimal decimal;
  decimal.exponent = x.exponent;
  for (std::size_t i = Decimal::kDigits; i-- > 0;) {
    decimal.digits[i] = static_cast<char>('0' + x.leading % 10);
    x.leading /= 10;
  }
  return decimal;
}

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

// Where the next field begins at or after `from`; the mask's size if none.
std::size_t NextField(std::string_view mask, std::size_t from) {
  while (from < mask.size() && !StartsField(mask, from)) ++from;
  return from;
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

// A positive magnitude's 16 significant digits from the standard library:
// the exactly rounded "d.ddddddddddddddde+XX" form.
Sixteen LibraryDigits(double magnitude) {
  char text[40];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  const char* const end =
      std::to_chars(std::begin(text), std::end(text), magnitude, std::chars_format::scientific, 15).ptr;
#else
  // A standard library without the exact floating-point to_chars (the
  // browser build's): printf gives the same digits, only slower.
  const char* const end = text + std::snprintf(text, sizeof text, "%.15e", magnitude);
#endif
  Sixteen decimal;
  decimal.leading = static_cast<std::uint64_t>(text[0] - '0');
  for (const char* digit = text + 2; digit < text + 17; ++digit) {
    decimal.leading = decimal.leading * 10 + static_cast<std::uint64_t>(*digit - '0');
  }
  // text[17] is the 'e'; the exponent follows with its sign.
  const bool negative = text[18] == '-';
  long exponent = 0;
  for (const char* digit = text + 19; digit < end; ++digit) exponent = exponent * 10 + (*digit - '0');
  decimal.exponent = negative ? -exponent : exponent;
  return decimal;
}

// Powers of ten and five up to what a float's exact value needs in 128 bits.
__extension__ typedef unsigned __int128 Wide;
struct PowerTables {
  std::array<Wide, 39> ten{};
  std::array<Wide, 45> five{};
};
constexpr PowerTables MakePowerTables() {
  PowerTables tables;
  tables.ten[0] = 1;
  for (std::size_t i = 1; i < tables.ten.size(); ++i) tables.ten[i] = tables.ten[i - 1] * 10;
  tables.five[0] = 1;
  for (std::size_t i = 1; i < tables.five.size(); ++i) tables.five[i] = tables.five[i - 1] * 5;
  return tables;
}
constexpr PowerTables kPowers = MakePowerTables();

// How many decimal digits N >= 1 has: from its bit length (1233 / 4096 is
// just below log10 2), corrected by one comparison.
std::size_t DecimalDigitCount(Wide n) {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  const auto bits = static_cast<std::size_t>(high != 0 ? 64 + std::bit_width(high)
                                                        : std::bit_width(static_cast<std::uint64_t>(n)));
  const std::size_t estimate = bits * 1233 >> 12;
  return n >= kPowers.ten[estimate] ? estimate + 1 : estimate;
}

// Rounds quotient + remainder / divisor to an integer, half to even, and
// keeps it to 16 digits (a carry into a 17th moves the exponent on).
void RoundHalfToEven(Wide quotient, Wide remainder, Wide half, Sixteen& decimal) {
  if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
  decimal.leading = static_cast<std::uint64_t>(quotient);
  if (quotient == kPowers.ten[Decimal::kDigits]) {
    decimal.leading /= 10;
    ++decimal.exponent;
  }
}

// The 16 significant digits of a float's exact value m * 2^e, rounded half
// to even as printf's "%.15e" rounds it, when the value fits in 128 bits as
// N = m << e, or as N = m * 5^k times 10^-k for e = -k. Dropping the d digits
// beyond the 16th divides N by 10^d; for N = m * 5^k that is m * 5^(k-d)
// shifted right by d (d never exceeds k), so no division is needed there.
bool ExactDigits(float magnitude, Sixteen& decimal) {
  std::uint32_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased = static_cast<int>(bits >> 23);
  if (biased == 0) return false;  // subnormal: too many fifths
  std::uint32_t m = (bits & 0x7FFFFF) | 0x800000;
  int e = biased - 150;
  const int trailing = std::countr_zero(m);
  m >>= trailing;
  e += trailing;

  Wide n;
  long scale = 0;
  if (e >= 0) {
    if (e > 103) return false;
    n = static_cast<Wide>(m) << e;
  } else {
    if (-e >= static_cast<int>(kPowers.five.size())) return false;
    n = static_cast<Wide>(m) * kPowers.five[static_cast<std::size_t>(-e)];
    scale = e;
  }
  const std::size_t count = DecimalDigitCount(n);
  decimal.exponent = static_cast<long>(count) - 1 + scale;
  if (count <= Decimal::kDigits) {
    decimal.leading = static_cast<std::uint64_t>(n * kPowers.ten[Decimal::kDigits - count]);
    return true;
  }
  const std::size_t dropped = count - Decimal::kDigits;
  if (e >= 0) {
    const Wide divisor = kPowers.ten[dropped];
    const Wide quotient = n / divisor;
    RoundHalfToEven(quotient, n - quotient * divisor, divisor / 2, decimal);
  } else {
    const Wide shifted = static_cast<Wide>(m) * kPowers.five[static_cast<std::size_t>(-e) - dropped];
    const Wide low = (Wide{1} << dropped) - 1;
    RoundHalfToEven(shifted >> dropped, shifted & low, Wide{1} << (dropped - 1), decimal);
  }
  return true;
}

// The value as it is held in binary, expanded to 16 significant digits; the
// rounding for the field is done on these digits, never in binary, so that
// 0.125 shows as 0.13 and the float 2.675 (2.67499995...) as 2.67. The
// expansion is the exactly rounded "d.ddddddddddddddde+XX" form; a float's
// exact value is taken apart in integers, anything else by the library.
Sixteen SixteenDigitMagnitude(double value) {
  const double magnitude = std::fabs(value);
  if (magnitude == 0) return {};
  Sixteen decimal;
  const auto single = static_cast<float>(magnitude);
  if (static_cast<double>(single) == magnitude && ExactDigits(single, decimal)) return decimal;
  return LibraryDigits(magnitude);
}

char DigitAt(const Decimal& x, long power) {
  const long index = x.exponent - power;
  if (index < 0 || index >= static_cast<long>(Decimal::kDigits)) return '0';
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

// The integer digits (without leading zeros; none below 1) followed by
// exactly `places` decimals.
struct FixedDigits {
  std::string digits;
  std::size_t integerLength = 0;
  std::string_view Integer() const { return std::string_view(digits).substr(0, integerLength); }
  std::string_view Fraction() const { return std::string_view(digits).substr(integerLength); }
};

// Rounds to `places` decimals, a half away from zero.
FixedDigits RoundToPlaces(const Decimal& x, std::size_t places) {
  const long lowest = -static_cast<long>(places);
  const long highest = std::max(x.exponent, 0L);
  FixedDigits fixed;
  std::string& digits = fixed.digits;
  digits.resize(static_cast<std::size_t>(highest - lowest + 1));
  for (long power = highest; power >= lowest; --power) {
    digits[static_cast<std::size_t>(highest - power)] = DigitAt(x, power);
  }
  if (DigitAt(x, lowest - 1) >= '5' && !Increment(digits)) digits.insert(digits.begin(), '1');

  const std::size_t integerLength = digits.size() - places;
  std::size_t leadingZeros = 0;
  while (leadingZeros < integerLength && digits[leadingZeros] == '0') ++leadingZeros;
  digits.erase(0, leadingZeros);
  fixed.integerLength = integerLength - leadingZeros;
  return fixed;
}

// Rounds to `significant` digits, a half away from zero; zero stays zero
// with exponent 0.
struct Significant {
  std::string digits;
  long exponent = 0;
};

Significant RoundToSignificant(const Decimal& x, std::size_t significant) {
  Significant rounded;
  rounded.exponent = x.exponent;
  if (x.digits[0] == '0') {
    rounded.digits.assign(significant, '0');
    rounded.exponent = 0;
    return rounded;
  }
  for (std::size_t i = 0; i < significant; ++i) rounded.digits += i < Decimal::kDigits ? x.digits[i] : '0';
  const bool roundUp = significant < Decimal::kDigits && x.digits[significant] >= '5';
  if (roundUp && !Increment(rounded.digits)) {
    rounded.digits.insert(rounded.digits.begin(), '1');
    rounded.digits.pop_back();
    ++rounded.exponent;
  }
  return rounded;
}

void AppendExponentText(std::string& out, long exponent) {
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  const std::string digits = std::to_string(std::labs(exponent));
  if (digits.size() < 2) out += '0';
  out += digits;
}

// The first integer position is reserved for the sign; the mantissa gets
// the others, and the exponent is chosen to fill exactly those.
void AppendExponentForm(std::string& out, const Field& field, const Decimal& magnitude, bool negative) {
  std::size_t mantissaDigits = field.integerPositions > 1 ? field.integerPositions - 1 : 0;
  std::size_t significant = mantissaDigits + field.decimals;
  if (significant == 0) {
    significant = 1;
    mantissaDigits = 1;
  }
  const Significant rounded = RoundToSignificant(magnitude, significant);
  const long exponent = rounded.digits[0] == '0' ? 0 : rounded.exponent + 1 - static_cast<long>(mantissaDigits);

  const std::size_t taken = mantissaDigits + (negative ? 1 : 0);
  if (field.integerPositions > taken) out.append(field.integerPositions - taken, ' ');
  if (negative) out += '-';
  out.append(rounded.digits, 0, mantissaDigits);
  if (field.hasPoint) {
    out += '.';
    out.append(rounded.digits, mantissaDigits);
  }
  AppendExponentText(out, exponent);
}

// Room beyond the field for which the number is still written out in full
// behind the "%" marker; wider numbers switch to exponent form.
constexpr std::size_t kMaxFixedOverflow = 4;

void AppendFixedForm(std::string& out, const Field& field, const Decimal& magnitude, bool negative) {
  const FixedDigits fixed = RoundToPlaces(magnitude, field.decimals);
  const std::size_t needed = fixed.integerLength + (negative ? 1 : 0);
  auto appendFraction = [&] {
    if (!field.hasPoint) return;
    out += '.';
    out += fixed.Fraction();
  };

  if (needed <= field.integerPositions) {
    // A lone "0" shows a magnitude below 1 only when the sign leaves room.
    const bool loneZero = fixed.integerLength == 0 && needed < field.integerPositions;
    out.append(field.integerPositions - needed - (loneZero ? 1 : 0), ' ');
    if (negative) out += '-';
    if (loneZero) out += '0';
    out += fixed.Integer();
    appendFraction();
    return;
  }
  out += '%';
  if (needed - field.integerPositions <= kMaxFixedOverflow) {
    if (negative) out += '-';
    out += fixed.Integer();
    appendFraction();
    return;
  }
  AppendExponentForm(out, field, magnitude, negative);
}

std::size_t FieldWidth(const Field& field) {
  return field.integerPositions + (field.hasPoint ? 1 + field.decimals : 0) +
         (field.exponent ? kExponentMarker.size() : 0);
}

// NaN and the infinities take the whole field, right-aligned as digits are,
// so that nothing of a wider figure printed there before is left behind.
void AppendNonFinite(std::string& out, const Field& field, double value) {
  const std::string_view text = std::isnan(value) ? "%NaN" : value < 0 ? "%-Inf" : "%Inf";
  const std::size_t width = FieldWidth(field);
  if (width > text.size()) out.append(width - text.size(), ' ');
  out += text;
}

// The fixed form of a field whose rounded figure fits in 64 bits, worked
// out on the integer form of the 16 digits: the same truncation to the
// decimals and the same round-up on the next digit as RoundToPlaces, without
// a digit string. False, with nothing appended, where the figure would not
// fit or needs the exponent form; the digit path takes those.
bool AppendSmallFixedForm(std::string& out, const Field& field, Sixteen magnitude, bool negative) {
  const std::size_t places = field.decimals;
  char text[64];  // the longest form: "%-" + the field + 4 + "." + decimals
  if (places >= kTenTo.size() || field.integerPositions + places + 8 > sizeof text) return false;
  // The figure to `places` decimals is leading * 10^shift, rounded.
  const long shift = magnitude.exponent - 15 + static_cast<long>(places);
  std::uint64_t figure = 0;  // also for a zero, and for digits all below the last decimal
  if (magnitude.leading == 0) {
    // zero
  } else if (shift >= 0) {
    if (shift > 3) return false;  // 10^16 * 10^3 still fits
    figure = magnitude.leading * kTenTo[static_cast<std::size_t>(shift)];
  } else if (shift >= -16) {
    const auto dropped = static_cast<std::size_t>(-shift);
    figure = DivideByTenTo(magnitude.leading, dropped);
    if (magnitude.leading - figure * kTenTo[dropped] >= kTenTo[dropped] / 2) ++figure;
  }
  const std::uint64_t whole = DivideByTenTo(figure, places);
  std::uint64_t fraction = figure - whole * kTenTo[places];

  // The whole part's digits without leading zeros (none for a zero part).
  char wholeDigits[20];
  std::size_t wholeLength = 0;
  for (std::uint64_t rest = whole; rest != 0; rest /= 10) {
    wholeDigits[sizeof wholeDigits - ++wholeLength] = static_cast<char>('0' + rest % 10);
  }
  const std::size_t needed = wholeLength + (negative ? 1 : 0);
  const std::size_t width = field.integerPositions;
  if (needed > width + kMaxFixedOverflow) return false;

  std::size_t length = 0;
  if (needed <= width) {
    // A lone "0" shows a magnitude below 1 only when the sign leaves room.
    const bool loneZero = wholeLength == 0 && needed < width;
    const std::size_t blanks = width - needed - (loneZero ? 1 : 0);
    std::memset(text, ' ', blanks);
    length = blanks;
    if (negative) text[length++] = '-';
    if (loneZero) text[length++] = '0';
  } else {
    text[length++] = '%';
    if (negative) text[length++] = '-';
  }
  std::memcpy(text + length, wholeDigits + sizeof wholeDigits - wholeLength, wholeLength);
  length += wholeLength;
  if (field.hasPoint) {
    text[length++] = '.';
    for (std::size_t i = places; i-- > 0;) {
      text[length + i] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    length += places;
  }
  out.append(text, length);
  return true;
}

void AppendField(std::string& out, const Field& field, double value) {
  if (!std::isfinite(value)) return AppendNonFinite(out, field, value);
  const Sixteen magnitude = SixteenDigitMagnitude(value);
  const bool negative = value < 0;
  if (field.exponent) {
    AppendExponentForm(out, field, SpreadDigits(magnitude), negative);
  } else if (!AppendSmallFixedForm(out, field, magnitude, negative)) {
    AppendFixedForm(out, field, SpreadDigits(magnitude), negative);
  }
}

double AsDouble(const MaskValue& value) {
  return std::visit([](auto v) { return static_cast<double>(v); }, value);
}

}  // namespace

// The fields are read as they are reached: the text before the first one,
// then each value's field and the literal text up to the next field (or the
// end); past the last field the mask starts over.
std::string FormatWithMask(std::string_view mask, std::initializer_list<MaskValue> values) {
  const std::size_t first = NextField(mask, 0);
  if (first == mask.size()) return std::string(mask);

  std::string text;
  // Room for an overflow marker and a sign beyond the mask; a short field
  // so stays within the string's own buffer and allocates nothing.
  text.reserve(mask.size() + 2);
  text += mask.substr(0, first);
  std::size_t at = first;
  for (const MaskValue& value : values) {
    if (at == mask.size()) {  // more values than fields: the mask starts over
      at = first;
      text += mask.substr(0, first);
    }
    const Field field = ReadField(mask, at);
    AppendField(text, field, AsDouble(value));
    at = NextField(mask, field.end);
    text += mask.substr(field.end, at - field.end);
  }
  return text;
}

}  // namespace mirqa::engine
