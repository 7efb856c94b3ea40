// Viewport, world mapping, lines, circles and arcs on the console raster.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "console/console.h"

namespace mirqa::console {
namespace {

using Point = std::pair<int, int>;

// The chart set-up the main screen uses: a 288 x 288 viewport with a white
// frame and world coordinates -1..1 both ways.
void SetUpChart(Console& console) {
  // The corners of the world fall on the outermost pixels, 287 steps apart, so one unit is 143.5
  // pixels. World y points up: y 1 is row 1 and y -1 is row 288. The origin, at 493.5 and 144.5,
  // rounds to pixel (494, 145), which many tests below use.
  console.SetGraphicsViewport(350, 1, 637, 288, 7, 15);
  console.SetWorldWindow(-1, -1, 1, 1);
}

bool InsideChart(int x, int y) { return x >= 350 && x <= 637 && y >= 1 && y <= 288; }
// The frame is the ring one pixel wide just outside the viewport, so it covers columns 349 to 638
// and rows 0 to 289.
bool OnChartFrame(int x, int y) {
  const bool inFrame = x >= 349 && x <= 638 && y >= 0 && y <= 289;
  return inFrame && !InsideChart(x, y);
}

// The set is ordered by column, then row, so its first and last elements are the leftmost and
// rightmost pixels.
std::set<Point> PixelsOf(const Console& console, int colour) {
  std::set<Point> found;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (console.Pixel(x, y) == colour) found.insert({x, y});
  return found;
}

// Outside the chart only the frame may be coloured, and it must be whole.
void ExpectOnlyChartTouched(const Console& console) {
  // Faults are counted and reported once at the end, since a failed expectation per pixel could
  // print thousands of messages. The viewport's inside is skipped; callers check it themselves.
  int stray = 0, brokenFrame = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (InsideChart(x, y)) continue;
      const int expected = OnChartFrame(x, y) ? 15 : 0;
      if (console.Pixel(x, y) != expected) ++(expected == 15 ? brokenFrame : stray);
    }
  }
  EXPECT_EQ(stray, 0);
  EXPECT_EQ(brokenFrame, 0);
}

// Every ring pixel reaches every other through 8-neighbours.
bool Connected(const std::set<Point>& ring) {
  // An empty ring counts as not connected, so a figure that was never drawn fails here instead of
  // passing.
  if (ring.empty()) return false;
  std::set<Point> seen{*ring.begin()};
  std::vector<Point> todo{*ring.begin()};
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    // The step (0, 0) does no harm: the pixel is already in seen, so insert reports false and it
    // is not queued again. That same test makes the fill end.
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (ring.count({x + dx, y + dy}) && seen.insert({x + dx, y + dy}).second) todo.push_back({x + dx, y + dy});
  }
  return seen.size() == ring.size();
}

// A one-pixel ring never fills a 2 x 2 block.
bool Thin(const std::set<Point>& ring) {
  // Looking only right and down is enough, because any filled block is found from its top left
  // pixel.
  for (const auto& [x, y] : ring)
    if (ring.count({x + 1, y}) && ring.count({x, y + 1}) && ring.count({x + 1, y + 1})) return false;
  return true;
}

TEST(GraphicsViewport, FillsInsideFramesOutsideAndMarksCells) {
  Console console;
  console.SetGraphicsViewport(350, 1, 637, 288, 7, 15);
  EXPECT_EQ(console.Pixel(350, 1), 7);
  EXPECT_EQ(console.Pixel(637, 288), 7);
  ExpectOnlyChartTouched(console);

  // x 344..351 is text column 44, so the frame reaches it; column 43 is clear.
  EXPECT_TRUE(console.Cell(1, 44).graphics);
  // Text rows are 16 pixels high, so raster row 289 belongs to text row 19, which covers 288 to
  // 303. The frame's right column 638 lies in text column 80.
  EXPECT_TRUE(console.Cell(19, 80).graphics);  // row 289 is the bottom frame line
  EXPECT_FALSE(console.Cell(1, 43).graphics);
  EXPECT_FALSE(console.Cell(20, 60).graphics);
}

TEST(GraphicsViewport, RefillKeepsWorldWindow) {
  Console console;
  SetUpChart(console);
  console.DrawLine(-1, 0, 1, 0, 1);
  // Setting the same viewport again fills it and wipes the line, but the world window must
  // survive: world (0, 0) still lands on (494, 145) below.
  console.SetGraphicsViewport(350, 1, 637, 288, 7, 15);
  EXPECT_EQ(console.Pixel(494, 145), 7);
  console.SetPixel(0, 0, 4);
  EXPECT_EQ(console.Pixel(494, 145), 4);
}

TEST(GraphicsViewport, ClearingTheViewportKeepsItsFrame) {
  Console console;
  SetUpChart(console);
  console.DrawLine(-1, 0, 1, 0, 1);
  console.ClearScreen(console::ClearArea::GraphicsViewport);
  EXPECT_EQ(PixelsOf(console, 1).size(), 0u);
  EXPECT_EQ(console.Pixel(350, 1), 0);
  EXPECT_EQ(console.Pixel(637, 288), 0);
  // Top and bottom of the frame are 290 pixels each, corners included, and the two sides add 288
  // each. The inside is cleared to 0, not to the viewport's fill colour 7.
  EXPECT_EQ(PixelsOf(console, 15).size(), 2u * (290 + 288));
  ExpectOnlyChartTouched(console);
  console.SetGraphicsViewport(350, 1, 637, 288, 7, 15);
  EXPECT_EQ(PixelsOf(console, 7).size(), 288u * 288u);
}

// Example: x 0.03 gives 350 + 1.03 * 143.5 = 497.8, column 498, and y -0.1 gives 1 + 1.1 * 143.5 =
// 158.85, row 159. Comparing the whole set also proves that no second pixel was painted.
TEST(GraphicsMapping, ChartPointsLandOnTheirPixels) {
  struct Case {
    float x, y;
    int column, row;
  };
  const Case cases[] = {
      {-1, -1, 350, 288}, {1, 1, 637, 1},      {-1, 1, 350, 1},        {1, -1, 637, 288},
      {0, 0, 494, 145},   {0.03f, -0.1f, 498, 159}, {-0.96f, 0.45f, 356, 80}, {0.93f, -0.48f, 627, 213},
      {0.74f, -0.9f, 600, 274}, {0.02f, 0.92f, 496, 12},
  };
  for (const Case& c : cases) {
    Console console;
    SetUpChart(console);
    console.SetPixel(c.x, c.y, 9);
    EXPECT_EQ(PixelsOf(console, 9), (std::set<Point>{{c.column, c.row}})) << c.x << "," << c.y;
  }
}

// Rows count downwards here, unlike with a world window. Rounding comes before the corner is
// added: -0.5 becomes -1 and so column 349, while rounding 349.5 afterwards would give 350 and
// paint inside the viewport.
TEST(GraphicsMapping, WithoutWorldWindowCoordinatesCountFromViewportCorner) {
  Console console;
  console.SetGraphicsViewport(350, 1, 637, 288, 7, 15);
  console.SetPixel(0, 0, 9);
  console.SetPixel(2.5f, 3.4f, 10);  // halves round away from zero
  console.SetPixel(-0.5f, 10, 11);   // column 349: clipped, the frame stays
  EXPECT_EQ(console.Pixel(350, 1), 9);
  EXPECT_EQ(console.Pixel(353, 4), 10);
  EXPECT_TRUE(PixelsOf(console, 11).empty());
  EXPECT_EQ(console.Pixel(349, 11), 15);
}

TEST(GraphicsPixel, ColourDefaultsToTextColourAndPenFollowsEvenWhenClipped) {
  Console console;
  SetUpChart(console);
  console.SetTextColour(13);
  console.SetPixel(-0.5f, 0.5f);
  EXPECT_EQ(console.Pixel(422, 73), 13);

  // x 1.5 is column 709, off the chart; the pen goes there all the same and
  // the stroke colour follows the pixel's colour.
  console.SetPixel(1.5f, 0, 12);
  EXPECT_TRUE(PixelsOf(console, 12).empty());
  // The blank move takes the pen from column 709 to 609 without painting, then three steps down
  // paint four pixels, the starting one included. Had the clipped pixel left the pen behind, the
  // stroke would start elsewhere.
  console.DrawStrokes("bl100 d3");
  EXPECT_EQ(PixelsOf(console, 12), (std::set<Point>{{609, 145}, {609, 146}, {609, 147}, {609, 148}}));
}

TEST(GraphicsLine, RealAxisSpansTheChart) {
  Console console;
  SetUpChart(console);
  console.DrawLine(-1, 0, 1, 0, 1);
  const auto axis = PixelsOf(console, 1);
  // 288 pixels is one for each column of the viewport.
  EXPECT_EQ(axis.size(), 288u);
  EXPECT_TRUE(axis.count({350, 145}) && axis.count({637, 145}));
  EXPECT_EQ(axis.begin()->second, 145);
  EXPECT_EQ(axis.rbegin()->second, 145);
}

// Each step along the longer axis gets exactly one pixel, within half a
// pixel of the exact line, and only inside the clip rectangle.
TEST(GraphicsLine, RasterFollowsTheExactLineAndClips) {
  struct Case {
    int xa, ya, xb, yb;
    bool chart;  // drawn into the chart viewport rather than the whole screen
  };
  // The last two cases have both ends far outside the chart, so clipping must keep the slope of
  // the whole line rather than of the visible piece.
  const Case cases[] = {
      {10, 20, 110, 57, false}, {200, 400, 150, 10, false},  {5, 5, 5, 5, false},
      {600, 30, 40, 30, false}, {-5000, -300, 9000, 700, true}, {100, -100000, 140, 100000, true},
  };
  for (const Case& c : cases) {
    Console console;
    int x1 = 0, y1 = 0, x2 = kScreenWidth - 1, y2 = kScreenHeight - 1;
    if (c.chart) {
      console.SetGraphicsViewport(350, 1, 637, 288, 7, 15);
      x1 = 350, y1 = 1, x2 = 637, y2 = 288;
    }
    // DrawLine takes coordinates relative to the viewport, but PixelsOf reports screen positions,
    // so the expected ends are shifted by the corner.
    const int ox = c.chart ? 350 : 0, oy = c.chart ? 1 : 0;  // no world window: viewport-relative
    const int xa = c.xa + ox, ya = c.ya + oy, xb = c.xb + ox, yb = c.yb + oy;
    console.DrawLine(static_cast<float>(c.xa), static_cast<float>(c.ya), static_cast<float>(c.xb),
                     static_cast<float>(c.yb), 5);
    const auto line = PixelsOf(console, 5);
    // Equal lengths count as x-major, and so does the single point (5, 5). In the y-major branch
    // the ends therefore differ in y and the division below cannot be by zero; only the x branch
    // needs its own test.
    const bool xMajor = std::abs(xb - xa) >= std::abs(yb - ya);
    std::size_t expectedCount = 0;
    for (const auto& [x, y] : line) {
      EXPECT_TRUE(x >= x1 && x <= x2 && y >= y1 && y <= y2);
      const double t = xMajor ? (xb == xa ? 0.0 : double(x - xa) / (xb - xa)) : double(y - ya) / (yb - ya);
      const double exact = xMajor ? ya + t * (yb - ya) : xa + t * (xb - xa);
      EXPECT_LE(std::abs((xMajor ? y : x) - exact), 0.5) << x << "," << y;
      EXPECT_TRUE(t >= 0 && t <= 1);
    }
    // The steps that can be visible are the line's extent along the longer axis, cut to the clip
    // rectangle. A step may still hold no pixel where the line lies outside the other axis's
    // limits, hence at most one is asked for.
    const int lo = xMajor ? std::max(std::min(xa, xb), x1) : std::max(std::min(ya, yb), y1);
    const int hi = xMajor ? std::min(std::max(xa, xb), x2) : std::min(std::max(ya, yb), y2);
    for (int m = lo; m <= hi; ++m) {
      std::size_t n = 0;
      for (const auto& [x, y] : line) n += (xMajor ? x : y) == m;
      EXPECT_LE(n, 1u) << m;
      expectedCount += n;
    }
    // The steps from lo to hi must account for every pixel, so none lies beyond that range.
    EXPECT_EQ(line.size(), expectedCount);
    EXPECT_GT(line.size(), 0u) << c.xa << "," << c.ya;
    if (!c.chart) {
      EXPECT_TRUE(line.count({xa, ya}) && line.count({xb, yb}));
      // An unclipped line has one pixel per step plus the first: 10 to 110 gives 101.
      EXPECT_EQ(line.size(), static_cast<std::size_t>(std::max(std::abs(xb - xa), std::abs(yb - ya)) + 1));
    }
  }
}

TEST(GraphicsCircle, UnitCircleTouchesAllFourSidesAndStaysInside) {
  Console console;
  SetUpChart(console);
  console.DrawCircle(0, 0, 1, 1, std::nullopt, std::nullopt, 1.0f);
  const auto ring = PixelsOf(console, 1);
  // Radius round(143.5) = 144 around (494, 145): left and top are on the
  // chart, right (638) and bottom (289) fall on the frame and are clipped.
  EXPECT_TRUE(ring.count({350, 145}));
  EXPECT_TRUE(ring.count({494, 1}));
  EXPECT_EQ(console.Pixel(638, 145), 15);
  EXPECT_EQ(console.Pixel(494, 289), 15);
  bool right = false, bottom = false;
  // Although the extreme column 638 and row 289 are clipped, the ring's flanks still cross the
  // last column and row of the viewport.
  for (const auto& [x, y] : ring) right |= x == 637, bottom |= y == 288;
  EXPECT_TRUE(right && bottom);
  ExpectOnlyChartTouched(console);
}

TEST(GraphicsCircle, RingsAreThinContinuousAndHitTheirExtremes) {
  struct Case {
    int radius;
    std::optional<float> aspect;
    int verticalRadius;
  };
  // The vertical radius is the radius times the aspect, 40 * 0.5 = 20, and without an aspect the
  // ring is round. Aspect 0 flattens the ring: the checks below then force an unbroken row from
  // column 260 to 380.
  const Case cases[] = {{0, {}, 0},      {1, {}, 1},       {2, {}, 2},       {3, {}, 3},
                        {37, {}, 37},    {144, 1.0f, 144}, {40, 0.5f, 20},   {30, 2.0f, 60},
                        {50, 0.1f, 5},   {7, 3.0f, 21},    {60, 0.0f, 0}};
  for (const Case& c : cases) {
    Console console;
    console.DrawCircle(320, 240, static_cast<float>(c.radius), 6, std::nullopt, std::nullopt, c.aspect);
    const auto ring = PixelsOf(console, 6);
    const int a = c.radius, b = c.verticalRadius;
    SCOPED_TRACE(::testing::Message() << "radius " << a << " vertical " << b);
    for (const Point& p : {Point{320 - a, 240}, Point{320 + a, 240}, Point{320, 240 - b}, Point{320, 240 + b}})
      EXPECT_TRUE(ring.count(p)) << p.first << "," << p.second;
    EXPECT_TRUE(Connected(ring));
    if (b > 0) {
      EXPECT_TRUE(Thin(ring));
    }
    for (const auto& [x, y] : ring) {
      EXPECT_LE(std::abs(x - 320), a);
      EXPECT_LE(std::abs(y - 240), b);
      // A zero radius would divide by zero below; the extremes and limits already settle those
      // cases.
      if (a > 0 && b > 0) {
        // Normalised distance from the ideal curve stays within a pixel.
        const double dx = x - 320, dy = y - 240;
        // r is 1 on the ideal curve. Multiplied by the smaller radius the deviation reads in
        // pixels, so the tolerance of 1.0 means the same for every size.
        const double r = std::sqrt(dx * dx / (double(a) * a) + dy * dy / (double(b) * b));
        EXPECT_NEAR(r * std::min(a, b), std::min(a, b), 1.0) << x << "," << y;
      }
    }
  }
}

double ScreenAngle(int dx, int dyDown) {
  // Rows grow downwards, so dy is negated to measure counterclockwise. Negative results are raised
  // by a full turn; for dy 0 on the left side atan2 gets -0.0 and returns -pi, which this turns
  // into pi.
  const double angle = std::atan2(-double(dyDown), double(dx));
  return angle < 0 ? angle + 2 * std::numbers::pi : angle;
}

// An arc is the part of the full ring whose pixels lie between its angles,
// counterclockwise with y upwards; an end of 0 is a full turn.
TEST(GraphicsCircle, ArcsAreTheirAngularSliceOfTheFullRing) {
  struct Case {
    float start, end;
  };
  const Case cases[] = {{3.1f, 0}, {1.5f, 1.965f}, {4.0f, 1.0f}, {0, 0}, {4.319f, 0}};
  constexpr int kRadius = 60;
  Console fullConsole;
  // The reference ring leaves out the aspect while the arcs pass 1.0, so the final subset check
  // also needs the default to be a round ring.
  fullConsole.DrawCircle(320, 240, kRadius, 6);
  const auto full = PixelsOf(fullConsole, 6);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << ".." << c.end);
    Console console;
    console.DrawCircle(320, 240, kRadius, 6, c.start, c.end, 1.0f);
    const auto arc = PixelsOf(console, 6);
    const double end = c.end == 0 ? 2 * std::numbers::pi : c.end;
    // Adding two full turns keeps fmod's argument positive when the end lies before the start:
    // from 4.0 to 1.0 the sweep is 3.28, running on through angle 0. A sweep of 0, as in {0, 0},
    // is taken as the whole ring.
    const double sweep = std::fmod(end - c.start + 4 * std::numbers::pi, 2 * std::numbers::pi);
    const double span = sweep == 0 ? 2 * std::numbers::pi : sweep;
    for (const Point& p : full) {
      const double angle = ScreenAngle(p.first - 320, p.second - 240);
      double offset = std::fmod(angle - c.start + 4 * std::numbers::pi, 2 * std::numbers::pi);
      // A pixel exactly at the start can come out just under a full turn through rounding. Set to
      // 0 it falls in the tolerance band, where pixels at either end are neither required nor
      // forbidden.
      if (offset > 2 * std::numbers::pi - 1e-6) offset = 0;
      const double tolerance = 1e-6;
      if (offset < span - tolerance && offset > tolerance) {
        EXPECT_TRUE(arc.count(p)) << p.first << "," << p.second;
      }
      if (offset > span + tolerance && offset < 2 * std::numbers::pi - tolerance) {
        EXPECT_FALSE(arc.count(p)) << p.first << "," << p.second;
      }
    }
    for (const Point& p : arc) EXPECT_TRUE(full.count(p));
  }
}

TEST(GraphicsCircle, ArcFromJustBelowHalfTurnToFullTurn) {
  Console console;
  console.DrawCircle(320, 240, 50, 6, 3.1f, 0.0f, 1.0f);
  const auto arc = PixelsOf(console, 6);
  EXPECT_TRUE(arc.count({270, 240}));  // 180 degrees
  EXPECT_TRUE(arc.count({320, 290}));  // 270 degrees, below the centre
  EXPECT_TRUE(arc.count({370, 240}));  // 360 degrees
  EXPECT_FALSE(arc.count({320, 190}));
  EXPECT_FALSE(arc.count({370, 239}));  // just past 0 is not part of the arc
  for (const auto& [x, y] : arc) EXPECT_GE(y, 238) << x;  // 3.1 rad lies 2 px above the axis
}

// The centre maps to (637, 1) and the radius to 144, so the left extreme is column 493 and the
// lowest point row 145. The part above row 1, where 3.1 falls short of pi, is clipped.
TEST(GraphicsCircle, ReactanceArcRunsFromChartTopToAxisEnd) {
  Console console;
  SetUpChart(console);
  console.DrawCircle(1, 1, 1, 1, 3.1f, 0.0f, 1.0f);
  const auto arc = PixelsOf(console, 1);
  EXPECT_TRUE(arc.count({493, 1}));
  EXPECT_TRUE(arc.count({637, 145}));
  EXPECT_TRUE(Connected(arc));
  ExpectOnlyChartTouched(console);
}

TEST(GraphicsCircle, MarkerRadiusIsThreePixels) {
  Console console;
  SetUpChart(console);
  // 0.02 * 143.5 = 2.87 rounds to a radius of 3 pixels around (494, 145).
  console.DrawCircle(0, 0, 0.02f, 4);
  const auto ring = PixelsOf(console, 4);
  EXPECT_TRUE(ring.count({491, 145}) && ring.count({497, 145}) && ring.count({494, 142}) && ring.count({494, 148}));
  EXPECT_FALSE(ring.count({494, 145}));
}

// The whole chart grid as the main screen draws it, plus points far off
// the chart: nothing leaks past the frame, however large the figure.
TEST(GraphicsClipping, ChartGridAndWildFiguresStayInsideTheFrame) {
  Console console;
  SetUpChart(console);
  console.DrawLine(-1, 0, 1, 0, 1);
  // The centre plus the radius is always 1, so all these circles touch at the chart's right edge;
  // r 0 gives the unit circle and r 1 one of radius 0.5 around (0.5, 0).
  for (const float r : {0.0f, 0.2f, 0.5f, 1.0f, 2.0f, 5.0f})
    console.DrawCircle(r / (r + 1), 0, 1 / (r + 1), 1, std::nullopt, std::nullopt, 1.0f);
  const std::pair<float, std::pair<float, float>> arcs[] = {
      {5, {1.925f, 0}},       {2, {2.485f, 0}},      {1, {3.1f, 0}},       {0.5f, {3.787f, 0}},
      {0.2f, {4.319f, 0}},    {-0.2f, {1.5f, 1.965f}}, {-0.5f, {1.5f, 2.499f}}, {-1, {1.5f, 3.19f}},
      {-2, {1.5f, 3.773f}},   {-5, {1.5f, 4.35f}}};
  // Every arc's circle passes through (1, 0), as its centre is as far above or below that point as
  // its radius: x -0.5 gives centre (1, -2) and radius 2. Most of the larger ones lies off the
  // chart.
  for (const auto& [x, angles] : arcs)
    console.DrawCircle(1, 1 / x, std::abs(1 / x), 1, angles.first, angles.second, 1.0f);
  console.DrawCircle(3, 3, 0.02f, 4);
  console.DrawCircle(0, 0, 1e30f, 4);
  console.DrawCircle(0, 0, 3, 4, std::nullopt, std::nullopt, 0.01f);
  // Coordinates that are not a number, like the 1e30 ones around them, must neither paint outside
  // the viewport nor damage the frame.
  console.DrawCircle(NAN, 0, 1, 4);
  console.DrawLine(-1e30f, 1e30f, 1e30f, -1e30f, 4);
  console.SetPixel(1e30f, NAN, 4);
  ExpectOnlyChartTouched(console);
  // The centre must still show the axis in colour 1, even though the huge line's ends lie on
  // opposite sides of it and the flat ellipse surrounds it.
  EXPECT_EQ(console.Pixel(494, 145), 1);
}

}  // namespace
}  // namespace mirqa::console
