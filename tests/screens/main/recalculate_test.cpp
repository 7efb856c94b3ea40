#include "screens/main/recalculate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "screens/main/main_screen.h"
#include "screens/main/tuning.h"
#include "support/console_fixture.h"
#include "support/line_cases.h"

namespace mirqa::screens {
namespace {

using testing::LineInputs;
using testing::QuarterWave;

class RecalculateTest : public ::testing::Test {
 protected:
  console::Console console;
  screens::Program program{console};
};

TEST_F(RecalculateTest, ShowsResultsAndPlotsThePoints) {
  program.inputs = QuarterWave();
  EXPECT_EQ(Recalculate(program), screens::Flow::Poll);
  EXPECT_NEAR(program.result.r2s, 49.996f, 1e-3f);
  EXPECT_NE(testing::Row(console, 20).find("Transformed impedance:"), std::string::npos);
  // The termination point went to gammaMag at phi1, in the third quadrant.
  EXPECT_NEAR(program.points.termX, 0.447214f * std::cos(4.24874f), 1e-5f);
  EXPECT_NEAR(program.points.termY, 0.447214f * std::sin(4.24874f), 1e-5f);
}

TEST_F(RecalculateTest, ZeroImpedanceAsksForZoUntilItIsNotZero) {
  program.inputs = QuarterWave();
  program.inputs.zo = 0;
  testing::Type(console, "\n75\n");  // an empty entry is 0 again
  EXPECT_EQ(Recalculate(program), screens::Flow::Poll);
  EXPECT_EQ(program.inputs.zo, 75.0f);
  EXPECT_FALSE(console.HasPendingKeys());
  EXPECT_NEAR(program.result.gammaMag, 0.542326f, 1e-5f);  // 25 - j25 on 75 ohm
}

TEST_F(RecalculateTest, ZeroWorkingFrequencyAsksForARedrawWithoutResults) {
  program.inputs = QuarterWave();
  program.inputs.f = program.inputs.fWork = 0;
  const screens::ChartPoints before = program.points;
  EXPECT_EQ(Recalculate(program), screens::Flow::RedrawMainScreen);
  EXPECT_EQ(program.inputs.f, 0.0001f);
  EXPECT_EQ(testing::Row(console, 20).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(program.points.termX, before.termX);
  EXPECT_EQ(program.points.inputY, before.inputY);
}

TEST_F(RecalculateTest, UnguardedCasesKeepThePanelReadable) {
  const engine::StoredInputs cases[] = {LineInputs(50, 0, -50, 0, 145, 1),
                                     LineInputs(50, 0, 1e10f, 0, 145, 1)};
  for (const auto& inputs : cases) {
    program.inputs = inputs;
    EXPECT_EQ(Recalculate(program), screens::Flow::Poll);
    EXPECT_EQ(program.inputs, inputs);
    EXPECT_NE(testing::Row(console, 23).find("(SWR: ----- )"), std::string::npos);
    EXPECT_EQ(testing::Columns(console, 20, 27, 35), " ------- ");
    EXPECT_EQ(testing::Columns(console, 27, 59, 65), " ----- ");
  }
}

// The recalculation and the chart take over sines, cosines and the
// termination's reflection from earlier steps. Tuning one input, then
// another, after an input was entered anew, and back over earlier values
// must leave every pixel, cell and result as a program that works each
// step out afresh.
TEST(RecalculateMemo, TuningAfterOtherChangesShowsWhatAFreshRecalculationShows) {
  console::Console remembering, forgetting;
  screens::Program a{remembering}, b{forgetting};
  for (screens::Program* p : {&a, &b}) {
    p->inputs = QuarterWave();
    DrawMainScreen(*p);
  }
  auto step = [&](auto&& change) {
    for (screens::Program* p : {&a, &b}) change(*p);
    b.memo = {};
    for (screens::Program* p : {&a, &b}) ASSERT_EQ(Recalculate(*p), screens::Flow::Poll);
    ASSERT_EQ(std::memcmp(&a.result, &b.result, sizeof a.result), 0);
    ASSERT_EQ(remembering.Raster(), forgetting.Raster());
    for (int row = 1; row <= console::kTextRows; ++row) {
      ASSERT_EQ(testing::Row(remembering, row), testing::Row(forgetting, row));
    }
  };
  auto tune = [&](int target, int direction, int times) {
    for (int i = 0; i < times; ++i) {
      step([&](screens::Program& p) {
        p.tuneTarget = target;
        TuneStep(p, direction);
      });
    }
  };
  step([](screens::Program&) {});
  tune(engine::kTuneLength, +1, 4);
  step([](screens::Program& p) { p.inputs.rs = 40; });  // entered anew
  tune(engine::kTuneLength, +1, 3);
  tune(3, -1, 3);  // Rs
  tune(engine::kTuneLength, -1, 6);
  tune(engine::kTuneFrequency, +1, 2);
  step([](screens::Program& p) { p.inputs.rs = 25; });
  tune(engine::kTuneLength, +1, 2);
}

}  // namespace
}  // namespace mirqa::screens
