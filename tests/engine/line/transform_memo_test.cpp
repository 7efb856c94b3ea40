// The memo hands back exactly what the formulas give, whatever was asked
// before: a long walk through the inputs, one input changed at a time and
// often back to an earlier value, recalculated with one memo throughout
// and afresh, gives the same bits every time.
#include "engine/line/transform_memo.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/line/transformation.h"

namespace mirqa::engine {
namespace {

// The bytes of a long double that hold its value (x87's 80 bits are padded).
constexpr std::size_t kValueBytes = std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);

bool SameBits(long double a, long double b) {
  return std::memcmp(&a, &b, kValueBytes) == 0 || (std::isnan(a) && std::isnan(b));
}

// The library's sine and cosine called one by one, through pointers the
// compiler cannot merge into one sincos call.
TEST(TransformMemo, SineAndCosineAreTheLibrarysOwn) {
  long double (*volatile sine)(long double) = sinl;
  long double (*volatile cosine)(long double) = cosl;
  std::mt19937 random(5);
  std::uniform_real_distribution<float> turns(-20, 20);
  std::uniform_int_distribution<std::uint32_t> bits;
  TransformMemo memo;
  for (int i = 0; i < 100000; ++i) {
    float angle = turns(random);
    if (i % 4 == 0) {
      const std::uint32_t pattern = bits(random);
      std::memcpy(&angle, &pattern, sizeof angle);
    }
    for (const SineCosine got : {SineCosineOf(angle), memo.Trig(angle)}) {
      ASSERT_TRUE(SameBits(got.sine, sine(angle))) << angle;
      ASSERT_TRUE(SameBits(got.cosine, cosine(angle))) << angle;
    }
  }
}

TEST(TransformMemo, AWalkThroughTheInputsGivesTheResultsOfAFreshRecalculation) {
  std::mt19937 random(11);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  auto real = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  StoredInputs walked;
  walked.zo = 50, walked.sLambda = 0.1f, walked.rs = 25, walked.xs = -25;
  TransformMemo memo;
  // Earlier values of each input, to come back to.
  std::array<std::array<float, 4>, 7> earlier{};
  for (auto& values : earlier) values = {0, 1, 50, 0.25f};
  for (int step = 0; step < 50000; ++step) {
    const int which = pick(0, 6);
    float* const input[] = {&walked.zo, &walked.sLambda, &walked.rs, &walked.xs, &walked.f, &walked.fWork, &walked.vf};
    float value;
    switch (pick(0, 4)) {
      case 0: value = earlier[static_cast<std::size_t>(which)][static_cast<std::size_t>(pick(0, 3))]; break;
      case 1: value = 0; break;
      case 2: value = *input[which] + (pick(0, 1) ? 0.01f : -0.01f); break;  // a tuning step
      default: value = real(-300, 300); break;
    }
    if (which == 0 && value == 0) value = 75;  // the screen never recalculates a Zo of 0
    earlier[static_cast<std::size_t>(which)][static_cast<std::size_t>(pick(0, 3))] = *input[which];
    *input[which] = value;

    StoredInputs fresh = walked;
    TransformResult withMemo, afresh;
    const TransformOutcome outcome = TransformLine(walked, withMemo, memo);
    ASSERT_EQ(outcome, TransformLine(fresh, afresh)) << step;
    ASSERT_EQ(walked, fresh) << step;
    ASSERT_EQ(std::memcmp(&withMemo, &afresh, sizeof withMemo), 0) << "step " << step;
    // The chart asks for the angles the recalculation turned through.
    for (const float angle : {withMemo.phi1Rad, withMemo.phi2Rad}) {
      const SineCosine got = memo.Trig(angle), expected = SineCosineOf(angle);
      ASSERT_TRUE(SameBits(got.sine, expected.sine) && SameBits(got.cosine, expected.cosine)) << step;
    }
  }
}

}  // namespace
}  // namespace mirqa::engine
