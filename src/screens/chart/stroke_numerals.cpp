// Chart labels drawn as stroke strings, so they can stand at any pixel of
// the chart rather than on the text grid. At scale 3 a digit cell is 4 x 7
// pixels and one digit step (14 units) is 10 pixels.
#include "screens/chart/stroke_numerals.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace mirqa::screens {
namespace {

// Each digit starts and ends at the lower left corner of its cell.
constexpr std::array<std::string_view, 10> kDigitStrokes = {
    "r4 u8 l4 d8",
    "br2 u8 bd8 bl2",
    "bu8 r4 d4 l4 d4 r4 bl4",
    "bu8 r4 d8 l4 bu4 r4 bd4 bl4",
    "bu8 d4 r4 bu4 d8 bl4",
    "bu8 br4 l4 d4 r4 d4 l4",
    "bu4 r4 d4 l4 u8 r4 bd8 bl4",
    "bu8 r4 d8 bl4",
    "r4 u8 l4 d4 r4 bl4 d4",
    "r4 u8 l4 d4 r4 bd4 bl4",
};
constexpr std::string_view kStepLeft = "bl14";
constexpr std::string_view kStepRight = "br14";
// Sets colour and scale for the whole label, draws the decimal point down
// from the pen and moves to the start of the decimal digit.
constexpr std::string_view kDecimalPoint = "c8 s3 d2 bu2 br3";
constexpr std::string_view kMinusSign = "br7 bu4 l4";

// The largest whole part a label can hold.
constexpr float kWholePartLimit = 32768.0f;

void DrawJoined(console::Console& console, std::string_view first, std::string_view second) {
  std::string strokes(first);
  strokes += second;
  console.DrawStrokes(strokes);
}

}  // namespace

// The decimal digit goes right of the point; the whole part is drawn from
// its units digit leftwards, and a value below 1 gets no leading 0.
void DrawLabel(console::Console& console, float value) {
  const bool negative = value < 0.0f;
  const float magnitude = std::fabs(value);
  // Chart labels are small; refuse what a 16-bit whole part cannot hold
  // instead of converting it out of range.
  if (!(magnitude < kWholePartLimit)) return;

  auto wholePart = static_cast<std::int16_t>(std::floor(magnitude));
  const float fraction = magnitude - static_cast<float>(wholePart);
  // Truncated, not rounded: the first decimal digit as written.
  const int decimalDigit = static_cast<int>(std::floor(static_cast<long double>(fraction) * 10.0L));

  console.DrawStrokes(kDecimalPoint);
  if (decimalDigit >= 0 && decimalDigit <= 9) {
    DrawJoined(console, kDigitStrokes[static_cast<std::size_t>(decimalDigit)], kStepRight);
  }
  DrawJoined(console, kStepLeft, kStepLeft);
  while (wholePart != 0) {
    const std::int16_t remaining = wholePart;
    wholePart = static_cast<std::int16_t>(remaining / 10);
    const int digit = remaining - 10 * wholePart;
    DrawJoined(console, kDigitStrokes[static_cast<std::size_t>(digit)], kStepLeft);
  }
  if (negative) console.DrawStrokes(kMinusSign);
}

}  // namespace mirqa::screens
