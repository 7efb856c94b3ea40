#include "engine/line/transform_batch.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/line/line_constants.h"

namespace mirqa::engine {
namespace {

using namespace line_constants;

// The recalculation evaluates every formula in long double, whose x87
// arithmetic and library functions cost most of its time. Here each formula
// is evaluated in double with a bound on its error, and the float that the
// long double evaluation rounds to is taken as known only when every value
// within the bound rounds to the same float. A point where one step cannot
// be decided so is left to TransformLine itself, so every point's floats
// are exactly its own.

// A rounding of one double or long double operation (2^-53 and 2^-64),
// and of the double and long double library functions (atan, sqrt, sin,
// cos, log: a few units in the last place at most), both with room to spare.
constexpr double kOperationError = 0x1p-50;
constexpr double kFunctionError = 0x1p-47;
// A divisor (or square root's argument) must be known to this relative
// accuracy, which keeps the first-order bounds below valid.
constexpr double kWellKnown = 0x1p-20;

// An approximation v of an expression's exact value and a bound e on the
// distance from that value of v and of the long double evaluation alike.
struct Bounded {
  double v;
  double e;
};

constexpr Bounded Exact(double value) { return {value, 0}; }

Bounded operator+(Bounded a, Bounded b) {
  return {a.v + b.v, a.e + b.e + kOperationError * (std::fabs(a.v) + std::fabs(b.v))};
}

Bounded operator-(Bounded a, Bounded b) {
  return {a.v - b.v, a.e + b.e + kOperationError * (std::fabs(a.v) + std::fabs(b.v))};
}

Bounded operator-(Bounded a) { return {-a.v, a.e}; }

Bounded operator*(Bounded a, Bounded b) {
  const double v = a.v * b.v;
  return {v, std::fabs(a.v) * b.e + std::fabs(b.v) * a.e + 2 * a.e * b.e + kOperationError * std::fabs(v)};
}

// Through the reciprocal, one division instead of two: its two roundings
// stay well inside kOperationError.
Bounded operator/(Bounded a, Bounded b) {
  const double reciprocal = 1 / b.v;
  const double v = a.v * reciprocal;
  if (!(b.e <= kWellKnown * std::fabs(b.v))) return {v, INFINITY};
  return {v, (a.e + std::fabs(v) * b.e) * (1 + 2 * kWellKnown) * std::fabs(reciprocal) + kOperationError * std::fabs(v)};
}

Bounded Abs(Bounded a) { return {std::fabs(a.v), a.e}; }

// atan has a slope of at most 1.
Bounded Atan(Bounded a) {
  const double v = std::atan(a.v);
  return {v, a.e + kFunctionError * std::fabs(v)};
}

Bounded Sqrt(Bounded a) {
  if (!(a.v > 0 && a.e <= kWellKnown * a.v)) return {0, INFINITY};
  const double v = std::sqrt(a.v);
  return {v, a.e * (1 + kWellKnown) / (2 * v) + kFunctionError * v};
}

// The angle is a stored float, exact. sin(+-0) is +-0 and cos(0) is 1 in
// both evaluations; otherwise the error is bounded absolutely, the values
// being at most 1.
struct SineCosine {
  Bounded sin, cos;
};
SineCosine SinCos(float angle) {
  if (angle == 0) return {Exact(angle), Exact(1)};
  return {{std::sin(double{angle}), kFunctionError}, {std::cos(double{angle}), kFunctionError}};
}

// The magnitude is a stored float above 0; log(1) is exactly 0 in both.
Bounded Log(float magnitude) {
  const double v = std::log(double{magnitude});
  return {v, kFunctionError * std::fabs(v)};
}

// Rounds bounded values to the floats the long double evaluation stores,
// and remembers when one of them could not be decided.
class Rounding {
 public:
  float operator()(Bounded x) {
    // The margin holds both evaluations and the rounding of its own ends.
    // Beyond these limits the float conversion nears overflow or the double
    // its underflow; a zero's sign is left to the long double evaluation.
    const double margin = 2 * x.e * (1 + kWellKnown) + 0x1p-51 * std::fabs(x.v);
    if (!(std::fabs(x.v) <= 1e38 && margin <= 1e37 && (std::fabs(x.v) >= 0x1p-900 || x.e == 0))) return Fail();
    if (x.e == 0) return static_cast<float>(x.v);  // every operation exact: the same value and sign in both
    const float low = static_cast<float>(x.v - margin);
    const float high = static_cast<float>(x.v + margin);
    if (low != high || low == 0) return Fail();
    return low;
  }
  bool Decided() const { return decided_; }

 private:
  float Fail() {
    decided_ = false;
    return 0;
  }
  bool decided_ = true;
};

Bounded E(float x) { return Exact(x); }

// Inputs for which no double below overflows or underflows: finite, and 0
// or of a magnitude between 2^-40 and 2^40. Zo and fWork other than 0.
bool InDoubleRange(float x) { return x == 0 || (std::fabs(x) >= 0x1p-40f && std::fabs(x) <= 0x1p40f); }
bool SuitsDoubles(const StoredInputs& in) {
  return in.zo != 0 && in.fWork != 0 && InDoubleRange(in.zo) && InDoubleRange(in.sLambda) && InDoubleRange(in.rs) &&
         InDoubleRange(in.xs) && InDoubleRange(in.f) && InDoubleRange(in.fWork) && InDoubleRange(in.vf);
}

Bounded InductanceNh(float x, float fWork) { return E(x) / (E(fWork) * E(kPi) * Exact(2)) * Exact(1000); }
Bounded CapacitancePf(float x, float fWork) {
  return -E(kPicoPerMicro) / (E(fWork) * E(kPi) * E(x) * Exact(2));
}

// TransformLine's steps in the same order, each named value rounded where
// TransformLine stores it. True and the point written when every step was
// decided (the outcome then is Complete); false and nothing written else.
bool TransformInDoubles(StoredInputs& inputs, TransformResult& result) {
  if (!SuitsDoubles(inputs)) return false;
  StoredInputs in = inputs;
  TransformResult out;
  Rounding stored;

  if (in.rs == 0) in.rs = kZeroReplacement;
  if (in.f == 0) in.f = kZeroReplacement;
  out.lengthMm = stored(Abs(E(in.vf) * E(in.sLambda) / E(in.f) * Exact(kWavelengthMmMhz)));
  out.lengthMils = stored(E(out.lengthMm) * E(kMilsPerMm));
  out.lengthInches = stored(E(out.lengthMils) / Exact(1000));

  // The reflection coefficient of the termination.
  const float rn = stored(E(in.rs) / E(in.zo));
  const float xn = stored(E(in.xs) / E(in.zo));
  const float d = stored(E(rn) * E(rn) + Exact(2) * E(rn) + Exact(1) + E(xn) * E(xn));
  float gammaR = stored((E(rn) * E(rn) - Exact(1) + E(xn) * E(xn)) / E(d));
  const float gammaI = stored(Exact(2) * E(xn) / E(d));
  if (gammaR == 0) gammaR = kZeroReplacement;
  float angle = stored(Atan(E(gammaI) / E(gammaR)));
  if (gammaR < 0) angle = stored(E(angle) + E(kHalfTurn));
  out.gammaMag = stored(Sqrt(E(gammaR) * E(gammaR) + E(gammaI) * E(gammaI)));
  out.phi1Rad = angle;
  out.phi2Rad = stored(E(out.phi1Rad) - E(in.sLambda) * E(kTurnPerWavelength));
  out.phi1Deg = stored(E(out.phi1Rad) * E(kDegreesPerRadian));
  out.phi2Deg = stored(E(out.phi2Rad) * E(kDegreesPerRadian));

  // The impedance at the line input.
  const Bounded rho = E(out.gammaMag);
  const SineCosine turn = SinCos(out.phi2Rad);
  const float d2 = stored(Exact(1) + rho * rho - Exact(2) * rho * turn.cos);
  out.r2s = stored(E(in.zo) * (Exact(1) - rho * rho) / E(d2));
  out.x2s = stored(E(in.zo) * Exact(2) * rho * turn.sin / E(d2));
  out.l2sNh = stored(InductanceNh(out.x2s, in.fWork));
  if (out.x2s == 0) out.x2s = kZeroReplacement;
  out.c2sPf = stored(CapacitancePf(out.x2s, in.fWork));

  // The parallel form (x2s is no longer 0 here).
  const Bounded rw = E(out.r2s == 0 ? kZeroReplacement : out.r2s);
  const Bounded xw = E(out.x2s);
  out.r2p = stored(xw * xw / rw + rw);
  out.x2p = stored((xw * xw / rw + rw) * rw / xw);
  out.l2pNh = stored(InductanceNh(out.x2p, in.fWork));
  out.c2pPf = stored(CapacitancePf(out.x2p, in.fWork));

  if (out.r2s == 0) out.r2s = kZeroResistance;
  out.q1 = stored(Abs(E(in.xs) / E(in.rs)));
  out.q2 = stored(Abs(E(out.x2s) / E(out.r2s)));
  out.returnLossDb = stored(E(kReturnLossFactor) * Log(out.gammaMag));
  out.swr = stored((E(out.gammaMag) + Exact(1)) / (Exact(1) - E(out.gammaMag)));

  if (!stored.Decided()) return false;
  inputs = in;
  result = out;
  return true;
}

// Below this many points per core, starting a thread costs more than the
// arithmetic it takes over. Work is handed out in blocks of this size, so
// that a core the system lends elsewhere for a while holds up no one.
constexpr std::size_t kBlock = 2048;

struct Batch {
  std::span<StoredInputs> inputs;
  std::span<TransformResult> results;
  std::span<TransformOutcome> outcomes;
  std::atomic<std::size_t> nextBlock{0};
};

void TransformBlocks(Batch& batch) {
  const std::size_t points = batch.inputs.size();
  for (std::size_t begin = batch.nextBlock.fetch_add(kBlock); begin < points; begin = batch.nextBlock.fetch_add(kBlock)) {
    for (std::size_t i = begin; i < std::min(points, begin + kBlock); ++i) {
      batch.outcomes[i] = TransformInDoubles(batch.inputs[i], batch.results[i])
                              ? TransformOutcome::Complete
                              : TransformLine(batch.inputs[i], batch.results[i]);
    }
  }
}

std::size_t ThreadCount(std::size_t points) {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(points / kBlock, 1, cores);
}

}  // namespace

void TransformLines(std::span<StoredInputs> inputs, std::span<TransformResult> results,
                    std::span<TransformOutcome> outcomes) {
  if (results.size() != inputs.size() || outcomes.size() != inputs.size())
    throw std::invalid_argument("TransformLines: inputs, results and outcomes differ in size");
  Batch batch{inputs, results, outcomes};

  // Every point is independent, so any sharing gives the same floats. This
  // thread takes blocks too; when no helper can be started (a system
  // without threads, or out of them) it takes them all.
  // std::thread joined by hand: the browser build's library has no jthread.
  std::vector<std::thread> helpers;
  const std::size_t threads = ThreadCount(inputs.size());
  helpers.reserve(threads - 1);
  struct JoinAll {
    std::vector<std::thread>& threads;
    ~JoinAll() {
      for (std::thread& thread : threads) thread.join();
    }
  } joinAll{helpers};
  try {
    while (helpers.size() + 1 < threads) helpers.emplace_back(TransformBlocks, std::ref(batch));
  } catch (const std::system_error&) {
  }
  TransformBlocks(batch);
}

}  // namespace mirqa::engine
