// The program-wide records. One Program owns them for the whole run and
// passes them by reference; sub-screens receive only what they may change.
#pragma once

#include <cstdint>

#include "console/console.h"

namespace mirqa::app {

// The fourteen values kept in mirqa2.dat, in file order.
struct StoredInputs {
  float zo = 50.0f;          // ohm
  float sLambda = 0.0f;      // wavelengths
  float rs = 0.0f;           // ohm
  float xs = 0.0f;           // ohm
  float f = 145.0f;          // MHz, as entered
  float fWork = 145.0f;      // MHz, working frequency of the C and L formulas
  float vf = 0.543f;         // velocity factor
  float tuneIncrement = 1.0f;
  float er = 4.5f;           // microstrip substrate permittivity
  float h = 1.6f;            // mm
  float t = 30.0f;           // um
  float w = 0.25f;           // mm
  float dw = 0.25f;          // mm
  std::int16_t n = 8;        // widths per table
  friend bool operator==(const StoredInputs&, const StoredInputs&) = default;
};

// The results of one line recalculation; every field 0 before the first.
struct TransformResult {
  float lengthMm = 0, lengthMils = 0, lengthInches = 0;
  float gammaMag = 0, phi1Rad = 0, phi2Rad = 0, phi1Deg = 0, phi2Deg = 0;
  float r2s = 0, x2s = 0, c2sPf = 0, l2sNh = 0;
  float r2p = 0, x2p = 0, c2pPf = 0, l2pNh = 0;
  float q1 = 0, q2 = 0, returnLossDb = 0, swr = 0;
};

// World positions of the last plotted reflection points; they outlive every
// redraw of the chart so that the next recalculation can erase their rings.
struct ChartPoints {
  float termX = 0, termY = 0;
  float inputX = 0, inputY = 0;
};

// Tuning targets: 1 Zo, 2 s/lambda, 3 Rs, 4 Xs, 5 f; anything else steps nothing.
inline constexpr int kTuneLength = 2;

struct Program {
  explicit Program(console::Console& c) : console(c) {}
  console::Console& console;
  StoredInputs inputs;
  TransformResult result;
  ChartPoints points;
  int tuneTarget = kTuneLength;
  bool errorTrapSpent = false;
};

// Where control goes after a step of the main screen.
enum class Flow {
  Poll,              // back to the key loop with the screen as it is
  RedrawMainScreen,  // draw the main screen from scratch
};

}  // namespace mirqa::app
