#include "screens/main/results_panel.h"

#include <string_view>

#include "engine/format/numeric_mask.h"
#include "screens/common/screen_items.h"

namespace mirqa::screens {
namespace {

using console::Console;

constexpr std::string_view kOhm = "\xEA";
constexpr std::string_view kDegree = "\xF8";
constexpr std::string_view kInch = "\"";

// Display limits. All are strict, and the tests are written so that a NaN
// counts as beyond its limit and gets the placeholder.
constexpr float kImpedanceLimit = 10000;   // ohm
constexpr float kLargerUnitLimit = 1000;   // pF -> nF, nH -> uH, mm -> m, mils -> inches
constexpr float kReactiveLimit = 1000000;  // pF or nH beyond which no number is shown
constexpr float kSwrLimit = 999;
constexpr float kQLimit = 1000;
constexpr float kQResistanceFloor = 0.01f;  // ohm; below it Q means nothing

bool Within(float value, float limit) { return value >= -limit && value <= limit; }
bool Above(float value, float limit) { return !(value <= limit); }

// A fixed text: kept on one row if it would not fit in the rest of this one.
using screens::PrintTextAt;
using screens::PrintMaskedAt;

void PrintLineLength(Console& console, const engine::TransformResult& result) {
  if (result.lengthMm > kLargerUnitLimit) {
    PrintMaskedAt(console, 16, 2, "   s =###.### m ", result.lengthMm / 1000);
  } else {
    PrintMaskedAt(console, 16, 2, "   s =####.## mm", result.lengthMm);
  }
  if (result.lengthMils > kLargerUnitLimit) {
    PrintMaskedAt(console, 16, 20, "     =#####.###       ", result.lengthInches);
    PrintTextAt(console, 16, 36, kInch);
  } else {
    PrintMaskedAt(console, 16, 20, "     =#####.# mils    ", result.lengthMils);
  }
}

// An equivalent capacitance or inductance: the placeholder beyond a million,
// the larger unit beyond a thousand. The larger-unit mask is the same wide
// one in both columns, so its trailing blanks wipe out a longer old text.
struct ReactiveField {
  std::string_view placeholder;
  std::string_view largerUnitMask;
  std::string_view mask;
};

void PrintReactive(Console& console, int row, int column, const ReactiveField& field, float value) {
  if (!Within(value, kReactiveLimit)) {
    PrintTextAt(console, row, column, field.placeholder);
  } else if (!Within(value, kLargerUnitLimit)) {
    PrintMaskedAt(console, row, column, field.largerUnitMask, value / 1000);
  } else {
    PrintMaskedAt(console, row, column, field.mask, value);
  }
}

void PrintImpedance(Console& console, int column, std::string_view placeholder,
                    std::string_view mask, float value) {
  if (Within(value, kImpedanceLimit)) {
    PrintMaskedAt(console, 20, column, mask, value);
  } else {
    PrintTextAt(console, 20, column, placeholder);
  }
}

void PrintTransformedImpedance(Console& console, const engine::TransformResult& result) {
  PrintTextAt(console, 20, 5, "Transformed impedance:");
  for (int column : {36, 49, 78}) PrintTextAt(console, 20, column, kOhm);
  // Ohm sign, blank and the bar that reads "in parallel with".
  PrintTextAt(console, 20, 63, "\xEA \xBA");

  PrintImpedance(console, 27, " ------- ", "#####.## ", result.r2s);
  PrintImpedance(console, 38, "+j ------- ", "+j#####.## ", result.x2s);
  PrintReactive(console, 21, 40, {" ------- nF  ", "#####.## nF   ", "#####.## pF   "}, result.c2sPf);
  PrintReactive(console, 22, 40, {" ------- uH  ", "#####.## uH   ", "#####.## nH  "}, result.l2sNh);

  PrintImpedance(console, 52, "=  ------- ", "=######.## ", result.r2p);
  PrintImpedance(console, 67, "j  ------- ", "j######.## ", result.x2p);
  PrintReactive(console, 21, 69, {" ------- nF", "#####.## nF   ", "#####.## pF"}, result.c2pPf);
  PrintReactive(console, 22, 69, {" ------- uH", "#####.## uH   ", "#####.## nH"}, result.l2pNh);
}

void PrintReturnLoss(Console& console, const engine::TransformResult& result) {
  console.PlaceCursor(23, 5);
  if (Above(result.swr, kSwrLimit)) {
    console.PrintText(
        engine::FormatWithMask("Return loss: ###.# dB  (SWR: ----- )", {result.returnLossDb}), true, false);
  } else {
    console.PrintText(engine::FormatWithMask("Return loss: ###.# dB  (SWR:###.###)",
                                              {result.returnLossDb, result.swr}),
                      true, false);
  }
}

void PrintReflection(Console& console, const engine::TransformResult& result) {
  PrintTextAt(console, 25, 5, "Refl. coeff. termination:         /             input:          /");
  PrintTextAt(console, 27, 5, "Q         at termination:               at line input:");
  PrintTextAt(console, 25, 49, kDegree);
  PrintTextAt(console, 25, 78, kDegree);
  // A lossless line: the magnitude is the same at both ends.
  PrintMaskedAt(console, 25, 32, "#.####", result.gammaMag);
  PrintMaskedAt(console, 25, 62, "#.####", result.gammaMag);
  // Printed after the degree signs: an angle too wide for its field may
  // cover the sign behind it.
  PrintMaskedAt(console, 25, 42, "###.## ", result.phi1Deg);
  PrintMaskedAt(console, 25, 71, "###.## ", result.phi2Deg);
}

void PrintQ(Console& console, int column, float q, float resistance) {
  if (Above(q, kQLimit) || !(resistance >= kQResistanceFloor)) {
    PrintTextAt(console, 27, column, " ----- ");
  } else {
    PrintMaskedAt(console, 27, column, "####.##", q);
  }
}

}  // namespace

// Every field has a fixed place and width and overwrites the previous
// recalculation's text; the rows are not cleared first. The labels are
// written over the figures and the figures over the labels, so the panel is
// one text batch: only the cells that end up different are drawn. The
// result itself is never changed: larger units are printed from scaled
// copies.
void ShowResults(Console& console, const engine::TransformResult& result, float rs) {
  const console::TextBatch batch(console);
  PrintLineLength(console, result);
  PrintTransformedImpedance(console, result);
  PrintReturnLoss(console, result);
  PrintReflection(console, result);
  PrintQ(console, 31, result.q1, rs);
  PrintQ(console, 59, result.q2, result.r2s);
}

}  // namespace mirqa::screens
