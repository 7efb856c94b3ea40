// Stroke strings: pen moves, the blind prefix, colour and scale.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>

#include "console/console.h"

namespace mirqa::console {
namespace {

using Point = std::pair<int, int>;

std::set<Point> PixelsOf(const Console& console, int colour) {
  std::set<Point> found;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (console.Pixel(x, y) == colour) found.insert({x, y});
  return found;
}

// Where the pen is: a zero-length drawing move in a colour nobody else uses.
Point Pen(Console& console) {
  console.DrawStrokes("c14 d0");
  const auto marks = PixelsOf(console, 14);
  return marks.size() == 1 ? *marks.begin() : Point{-1, -1};
}

// The whole screen as viewport, pen at (100, 100), nothing visible drawn.
void StartAt100(Console& console) {
  console.SetGraphicsViewport(0, 0, kScreenWidth - 1, kScreenHeight - 1, 0, 0);
  console.SetPixel(100, 100, 0);
}

TEST(GraphicsStrokes, BlindStepsMoveThePenOnly) {
  Console console;
  StartAt100(console);
  console.DrawStrokes("c8 s3 bl14bl14");
  EXPECT_TRUE(PixelsOf(console, 8).empty());
  EXPECT_EQ(Pen(console), (Point{80, 100}));
}

TEST(GraphicsStrokes, ScaledMovesTruncatePerCommand) {
  struct Case {
    const char* strokes;
    int pixels;
  };
  const Case cases[] = {{"s3 r2", 1},    {"s3 r3", 2},   {"s3 r4", 3},   {"s3 r7", 5},    {"s3 r8", 6},
                        {"s3 r14", 10},  {"s3 r", 0},    {"s3 r1r1r1r1", 0}, {"r5", 5},   {"r", 1},
                        {"s255 r1", 63}, {"s1 r9", 2},   {"s0 r5", 5},   {"s256 r5", 5}};
  for (const Case& c : cases) {
    Console console;
    StartAt100(console);
    console.DrawStrokes(std::string("b") + c.strokes);
    EXPECT_EQ(Pen(console), (Point{100 + c.pixels, 100})) << c.strokes;
  }
}

TEST(GraphicsStrokes, DrawingMovesDrawInStrokeColourFromPenToPen) {
  Console console;
  StartAt100(console);
  // The digit 0 of the chart labels: a 4 x 7 pixel outline at scale 3.
  console.DrawStrokes("c8 s3 r4 u8 l4 d8");
  std::set<Point> expected;
  for (int x = 100; x <= 103; ++x) expected.insert({x, 100}), expected.insert({x, 94});
  for (int y = 94; y <= 100; ++y) expected.insert({100, y}), expected.insert({103, y});
  EXPECT_EQ(PixelsOf(console, 8), expected);
  EXPECT_EQ(Pen(console), (Point{100, 100}));
}

// The chart's label "1.0" as its stroke strings come: point, decimal 0,
// back past the point, then the units digit 1.
TEST(GraphicsStrokes, ChartLabelStringsLandOnTheirPixels) {
  Console console;
  StartAt100(console);
  for (const char* strokes : {"c8 s3 d2 bu2 br3", "r4 u8 l4 d8br14", "bl14bl14", "br2 u8 bd8 bl2bl14"})
    console.DrawStrokes(strokes);
  std::set<Point> expected{{100, 100}, {100, 101}};
  for (int x = 102; x <= 105; ++x) expected.insert({x, 100}), expected.insert({x, 94});
  for (int y = 94; y <= 100; ++y) expected.insert({102, y}), expected.insert({105, y}), expected.insert({93, y});
  EXPECT_EQ(PixelsOf(console, 8), expected);
  EXPECT_EQ(Pen(console), (Point{82, 100}));
}

TEST(GraphicsStrokes, LettersInEitherCaseAndBlanksAnywhere) {
  Console lower, upper;
  StartAt100(lower);
  StartAt100(upper);
  lower.DrawStrokes("c5s3bu8r4d4l4d4r4bl4");
  upper.DrawStrokes("  C5 S3  BU8 R 4 D4 l4 D4 r4 BL4 ");
  EXPECT_FALSE(PixelsOf(lower, 5).empty());
  EXPECT_EQ(PixelsOf(lower, 5), PixelsOf(upper, 5));
  EXPECT_EQ(Pen(lower), Pen(upper));
}

TEST(GraphicsStrokes, ColourAndScaleLastUntilReset) {
  Console console;
  StartAt100(console);
  console.DrawStrokes("c9 s3");
  console.DrawStrokes("r4");  // a later string keeps both
  EXPECT_EQ(PixelsOf(console, 9), (std::set<Point>{{100, 100}, {101, 100}, {102, 100}, {103, 100}}));

  // A line in an explicit colour takes the stroke colour with it.
  console.DrawLine(0, 0, 0, 0, 11);
  console.DrawStrokes("d4");
  EXPECT_EQ(console.Pixel(103, 103), 11);

  // A new viewport drops the scale: one unit is one pixel again.
  console.SetGraphicsViewport(0, 0, kScreenWidth - 1, kScreenHeight - 1, 0, 0);
  console.SetPixel(100, 100, 12);
  console.DrawStrokes("r4");
  EXPECT_EQ(PixelsOf(console, 12).size(), 5u);
}

TEST(GraphicsStrokes, ClippedToViewportWhilePenGoesBeyond) {
  Console console;
  console.SetGraphicsViewport(350, 1, 637, 288, 7, 15);
  console.SetPixel(10, 10, 9);  // absolute (360, 11)
  console.DrawStrokes("l40 r80");
  const auto drawn = PixelsOf(console, 9);
  EXPECT_EQ(drawn.size(), 51u);  // x 350..400, the part inside the chart
  EXPECT_EQ(drawn.begin()->first, 350);
  EXPECT_EQ(console.Pixel(349, 11), 15);
  console.DrawStrokes("bl30 d5");  // the pen was at x 400, not at the edge
  EXPECT_EQ(console.Pixel(370, 16), 9);
}

// Arbitrary bytes must neither crash nor draw outside the viewport.
TEST(GraphicsStrokes, GarbageIsHarmless) {
  Console console;
  console.SetGraphicsViewport(350, 1, 637, 288, 7, 15);
  const char* fixed[] = {"", "b", "u", "r99999999999999999999", "s255 l99999999 r99999999 u99999999",
                         "x? -5 c16 c99 s0 s-3 q", "bbbbb", "\xff\x80 d3"};
  for (const char* strokes : fixed) console.DrawStrokes(strokes);
  std::mt19937 random(7);
  const std::string alphabet = "udlrbcsUDLRBCS0123456789 -?\xff";
  for (int i = 0; i < 2000; ++i) {
    std::string strokes(random() % 40, ' ');
    for (char& ch : strokes) ch = alphabet[random() % alphabet.size()];
    console.DrawStrokes(strokes);
  }
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool inside = x >= 350 && x <= 637 && y >= 1 && y <= 288;
      const bool frame = !inside && x >= 349 && x <= 638 && y >= 0 && y <= 289;
      if (!inside) {
        ASSERT_EQ(console.Pixel(x, y), frame ? 15 : 0) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace mirqa::console
