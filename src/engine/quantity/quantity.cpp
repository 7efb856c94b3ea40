#include "engine/quantity/quantity.h"

#include <cmath>
#include <span>

#include "engine/format/ascii_text.h"
#include "engine/format/number_text.h"

namespace mirqa::engine::quantity {
namespace {

// A unit as a whole number of the kind's base unit (Hz, nm or ohm), so that
// a conversion between two units is one exact multiplication or division
// whenever one divides the other.
struct Unit {
  std::string_view name;  // compared ignoring ASCII case
  long long base;
};

constexpr Unit kFrequencyUnits[] = {
    {"hz", 1}, {"khz", 1'000}, {"k", 1'000}, {"mhz", 1'000'000}, {"m", 1'000'000}, {"ghz", 1'000'000'000},
    {"g", 1'000'000'000},
};

// A lone "m" is the metre here: nobody gives a trace width in megametres.
constexpr Unit kLengthUnits[] = {
    {"nm", 1},
    {"um", 1'000},
    {"\xC2\xB5m", 1'000},  // micro sign
    {"\xCE\xBCm", 1'000},  // Greek small mu
    {"mm", 1'000'000},
    {"cm", 10'000'000},
    {"m", 1'000'000'000},
    {"mil", 25'400},
    {"mils", 25'400},
    {"thou", 25'400},
    {"in", 25'400'000},
    {"inch", 25'400'000},
    {"inches", 25'400'000},
};

constexpr Unit kImpedanceUnits[] = {
    {"ohm", 1},           {"ohms", 1},           {"\xCE\xA9", 1},     {"\xE2\x84\xA6", 1},
    {"k", 1'000},         {"kohm", 1'000},       {"kohms", 1'000},    {"k\xCE\xA9", 1'000},
    {"k\xE2\x84\xA6", 1'000},
};

struct KindUnits {
  std::span<const Unit> units;
  long long screenBase;
};

KindUnits UnitsOf(Kind kind) {
  switch (kind) {
    case Kind::Plain: return {{}, 1};
    case Kind::Frequency: return {kFrequencyUnits, 1'000'000};
    case Kind::Length: return {kLengthUnits, 1'000'000};
    case Kind::Thickness: return {kLengthUnits, 1'000};
    case Kind::Impedance: return {kImpedanceUnits, 1};
  }
  return {{}, 1};
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

long double Convert(long double value, long long unitBase, long long screenBase) {
  if (unitBase == screenBase) return value;
  if (unitBase % screenBase == 0) return value * static_cast<long double>(unitBase / screenBase);
  if (screenBase % unitBase == 0) return value / static_cast<long double>(screenBase / unitBase);
  return value * static_cast<long double>(unitBase) / static_cast<long double>(screenBase);
}

}  // namespace

std::optional<long double> ParseQuantity(std::string_view text, Kind kind) {
  text = TrimBlanks(text);
  const auto number = engine::ParseLeadingNumber(text);
  if (!number) return std::nullopt;
  const std::string_view unitText = TrimBlanks(text.substr(number->length));
  const KindUnits units = UnitsOf(kind);

  long long unitBase = units.screenBase;
  if (!unitText.empty()) {
    const Unit* found = nullptr;
    for (const Unit& unit : units.units) {
      if (EqualsIgnoringCase(unitText, unit.name)) found = &unit;
    }
    if (!found) return std::nullopt;
    unitBase = found->base;
  }
  const long double value = Convert(number->value, unitBase, units.screenBase);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace mirqa::engine::quantity
