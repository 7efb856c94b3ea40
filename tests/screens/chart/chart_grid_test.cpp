#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "screens/chart/chart_grid.h"
#include "screens/chart/chart_setup.h"
#include "screens/chart/stroke_numerals.h"

namespace mirqa::screens {
namespace {

using testing::PixelPos;
using testing::SetUpChartViewport;

constexpr int kCentreX = 494, kCentreY = 145;

bool InsideViewport(int x, int y) { return x >= 350 && x <= 637 && y >= 1 && y <= 288; }
bool OnBorder(int x, int y) {
  return (x >= 349 && x <= 638 && (y == 0 || y == 289)) || (y >= 0 && y <= 289 && (x == 349 || x == 638));
}

class ChartGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpChartViewport(console);
    ChartGrid(console);
  }
  console::Console console;
};

TEST_F(ChartGridTest, AxisAndUnitCircleThroughTheChartEdges) {
  EXPECT_EQ(console.Pixel(kCentreX, kCentreY), 1);
  EXPECT_EQ(console.Pixel(350, kCentreY), 1);
  EXPECT_EQ(console.Pixel(kCentreX, 1), 1);
}

// Grid in 1 on the background 7, labels in 8, the border in 15 and nothing
// else anywhere on the screen.
TEST_F(ChartGridTest, DrawsOnlyInsideTheViewportInItsColours) {
  for (int y = 0; y < console::kScreenHeight; ++y) {
    for (int x = 0; x < console::kScreenWidth; ++x) {
      const int p = console.Pixel(x, y);
      if (InsideViewport(x, y)) {
        ASSERT_TRUE(p == 1 || p == 7 || p == 8) << "(" << x << ", " << y << ") = " << p;
      } else if (OnBorder(x, y)) {
        ASSERT_EQ(p, 15) << "(" << x << ", " << y << ")";
      } else {
        ASSERT_EQ(p, 0) << "(" << x << ", " << y << ")";
      }
    }
  }
}

// The arcs are cut off close to the unit circle: a wrong angle or centre
// shows up as grid outside the rim.
TEST_F(ChartGridTest, GridStaysWithinTheUnitCircleGiveOrTakeTheArcEnds) {
  for (int y = 1; y <= 288; ++y) {
    for (int x = 350; x <= 637; ++x) {
      if (console.Pixel(x, y) != 1) continue;
      const double distance = std::hypot(x - kCentreX, y - kCentreY);
      ASSERT_LE(distance, 148.0) << "(" << x << ", " << y << ")";
    }
  }
}

// Each label is the same stroke pattern as drawn alone, placed at its point.
TEST_F(ChartGridTest, ThirteenLabelsAtTheirPoints) {
  struct Placed {
    float value;
    PixelPos point;
  };
  const Placed labels[] = {
      {1.0f, {498, 159}},  {0.5f, {450, 159}},  {0.2f, {400, 159}},   {1.0f, {496, 12}},
      {0.5f, {400, 23}},   {0.2f, {356, 80}},   {2.0f, {600, 27}},    {5.0f, {627, 80}},
      {-1.0f, {496, 284}}, {-0.5f, {400, 274}}, {-0.2f, {356, 216}},  {-2.0f, {600, 274}},
      {-5.0f, {627, 213}},
  };
  int expectedDark = 0;
  for (const Placed& label : labels) {
    console::Console alone;
    SetUpChartViewport(alone);
    alone.SetPixel(0.0f, 0.0f);
    DrawLabel(alone, label.value);
    for (int y = 1; y <= 288; ++y) {
      for (int x = 350; x <= 637; ++x) {
        if (alone.Pixel(x, y) != 8) continue;
        const int gx = label.point.x + x - kCentreX, gy = label.point.y + y - kCentreY;
        if (!InsideViewport(gx, gy)) continue;
        ++expectedDark;
        EXPECT_EQ(console.Pixel(gx, gy), 8) << "label " << label.value << " at (" << label.point.x
                                            << ", " << label.point.y << "), pixel (" << gx << ", " << gy << ")";
      }
    }
  }
  int dark = 0;
  for (int y = 1; y <= 288; ++y) {
    for (int x = 350; x <= 637; ++x) dark += console.Pixel(x, y) == 8 ? 1 : 0;
  }
  EXPECT_EQ(dark, expectedDark);
}

// Every resistance circle touches (1, 0); its left crossing of the axis is
// at (r - 1)/(r + 1) and its top a radius above the centre.
TEST(ResistanceCircle, CentreAndRadiusInPixels) {
  struct Case {
    float r;
    int centreX;
    int radius;
  };
  const Case cases[] = {{0.0f, 494, 144}, {0.2f, 517, 120}, {0.5f, 541, 96},
                        {1.0f, 565, 72},  {2.0f, 589, 48},  {5.0f, 613, 24}};
  for (const Case& c : cases) {
    console::Console console;
    SetUpChartViewport(console);
    ResistanceCircle(console, c.r, kChartAspect);
    EXPECT_EQ(console.Pixel(c.centreX - c.radius, kCentreY), 1) << "r " << c.r;
    EXPECT_EQ(console.Pixel(c.centreX, kCentreY - c.radius), 1) << "r " << c.r;
    EXPECT_EQ(console.Pixel(c.centreX, kCentreY), 7) << "r " << c.r;
    if (c.r > 0) {
      EXPECT_EQ(console.Pixel(637, kCentreY), 1) << "r " << c.r;
    }
  }
}

// The x = 1 arc, centred on the top right corner, runs from the top edge down
// to the right end of the real axis.
TEST(ReactanceArc, UnitReactanceAroundTheTopRightCorner) {
  console::Console console;
  SetUpChartViewport(console);
  ReactanceArc(console, 1.0f, 3.1f, 0.0f, kChartAspect);
  int drawn = 0;
  bool reachesTopEdge = false;
  for (int y = 1; y <= 288; ++y) {
    for (int x = 350; x <= 637; ++x) {
      if (console.Pixel(x, y) != 1) continue;
      ++drawn;
      EXPECT_NEAR(std::hypot(x - 637, y - 1), 144.0, 0.75) << "(" << x << ", " << y << ")";
      reachesTopEdge = reachesTopEdge || (y == 1 && x <= 494);
    }
  }
  EXPECT_EQ(console.Pixel(637, kCentreY), 1);
  EXPECT_TRUE(reachesTopEdge);
  EXPECT_GT(drawn, 190);  // a quarter of a 144-pixel circle
}

// The grid copied from its layer, over a chart with points and rings on it
// and again after the chart was cleared, leaves every pixel, cell and the
// pen exactly as drawing it does.
TEST(ChartGridLayer, CopiedGridIsTheDrawnGrid) {
  console::Console drawn, copied;
  console::RasterLayer layer;
  auto chartWork = [](console::Console& c) {
    c.SetPixel(0.3f, 0.2f, 4);
    c.DrawCircle(0.3f, 0.2f, 0.03f, 4);
    c.DrawCircle(-0.5f, -0.4f, 0.03f, 8);
  };
  SetUpChartViewport(drawn);
  SetUpChartViewport(copied);
  ChartGrid(drawn);
  ChartGrid(copied, layer);
  ASSERT_TRUE(layer.Usable());
  for (console::Console* c : {&drawn, &copied}) chartWork(*c);
  ChartGrid(drawn);
  ChartGrid(copied, layer);
  for (console::Console* c : {&drawn, &copied}) {
    c->ClearScreen(console::ClearArea::GraphicsViewport);
    c->SetGraphicsViewport(350, 1, 637, 288, 7, 15);
  }
  ChartGrid(drawn);
  ChartGrid(copied, layer);
  for (console::Console* c : {&drawn, &copied}) c->DrawStrokes("r8 u8"), chartWork(*c);
  EXPECT_EQ(copied.Raster(), drawn.Raster());
  for (int row = 1; row <= console::kTextRows; ++row)
    for (int column = 1; column <= console::kTextColumns; ++column)
      ASSERT_EQ(copied.Cell(row, column), drawn.Cell(row, column)) << row << "," << column;
}

}  // namespace
}  // namespace mirqa::screens
