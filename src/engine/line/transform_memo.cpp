#include "engine/line/transform_memo.h"

#include <algorithm>
#include <cstring>

namespace mirqa::engine {
namespace {

std::uint32_t Bits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

// The least recently used entry makes room.
SineCosine TransformMemo::Trig(float angle) {
  const auto bits = Bits(angle);
  ++uses_;
  for (TrigEntry& entry : trig_) {
    if (entry.lastUse != 0 && entry.angle == bits) {
      entry.lastUse = uses_;
      return entry.value;
    }
  }
  TrigEntry& oldest = *std::min_element(trig_.begin(), trig_.end(),
                                        [](const TrigEntry& a, const TrigEntry& b) { return a.lastUse < b.lastUse; });
  oldest = {bits, uses_, SineCosineOf(angle)};
  return oldest.value;
}

Reflection TransformMemo::TerminationReflection(float zo, float r, float x) {
  const auto zoBits = Bits(zo);
  const auto rBits = Bits(r);
  const auto xBits = Bits(x);
  ReflectionEntry& entry = reflection_;
  if (!entry.filled || entry.zo != zoBits || entry.r != rBits || entry.x != xBits) {
    entry = {true, zoBits, rBits, xBits, ReflectionFromImpedance(zo, r, x)};
  }
  return entry.value;
}

}  // namespace mirqa::engine
