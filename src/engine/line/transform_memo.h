// What one recalculation can take over from the last: the sine and cosine
// of the angles that it and the chart turn through, and the termination's
// reflection. The long-double sine and cosine are the slowest steps of a
// recalculation, and a step of one input leaves much as it was: the
// termination's angle and reflection when the length is tuned, and the
// input point's angle is the one the transformation has just used.
//
// Each entry is filed under the exact bits of everything it is computed
// from and holds exactly what the formula gives for them, so an entry can
// be missing but never out of date.
#pragma once

#include <array>
#include <cstdint>

#include "engine/line/complex_routines.h"

namespace mirqa::engine {

class TransformMemo {
 public:
  SineCosine Trig(float angle);
  Reflection TerminationReflection(float zo, float r, float x);

 private:
  // The termination's angle and the transformed angle of the last two
  // recalculations: a tuning step finds both angles the chart plots.
  static constexpr std::size_t kAngles = 3;
  struct TrigEntry {
    std::uint32_t angle = 0;
    std::uint64_t lastUse = 0;  // 0: empty
    SineCosine value;
  };
  std::array<TrigEntry, kAngles> trig_{};
  std::uint64_t uses_ = 0;

  struct ReflectionEntry {
    bool filled = false;
    std::uint32_t zo = 0, r = 0, x = 0;
    Reflection value;
  };
  ReflectionEntry reflection_;
};

}  // namespace mirqa::engine
