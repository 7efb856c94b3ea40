// The microstrip calculator screen (F2 on the main screen).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"

namespace mirqa::screens {

// What the screen may change: Zo and vf of the line, and the six microstrip
// inputs (always in millimetres).
struct MicrostripRefs {
  float& zo;
  float& vf;
  float& er;
  float& h;
  float& t;
  float& w;
  float& dw;
  std::int16_t& n;
};

// Runs the screen until F7 or Esc. The caller clears the screen before and
// draws the main screen after. A printer failure is shown on the screen,
// which then goes on as it was; its account is noted in remarks.
void RunMicrostripScreen(console::Console& console, MicrostripRefs refs, std::vector<std::string>& remarks);

}  // namespace mirqa::screens
