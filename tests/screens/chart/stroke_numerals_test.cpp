#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/chart/chart_setup.h"
#include "screens/chart/stroke_numerals.h"

namespace mirqa::screens {
namespace {

using testing::SetUpChartViewport;

// The expected label as rows y = -6..1 relative to the decimal point P, each
// row covering x = -18..5 (P is column 18 of a row). '#' is attribute 8,
// '.' the chart background. The units digit's cell is at columns 10..13,
// the decimal digit's at 20..23.
struct LabelCase {
  float value;
  std::vector<std::string> art;
};

constexpr int kArtLeft = -18;
constexpr int kArtTop = -6;
constexpr int kPointX = 494, kPointY = 145;

class DrawLabelLayout : public ::testing::TestWithParam<LabelCase> {};

TEST_P(DrawLabelLayout, StrokesInDarkGreyAroundThePoint) {
  const LabelCase& c = GetParam();
  console::Console console;
  SetUpChartViewport(console);
  // Another stroke colour and text colour in force before the label: the
  // label must still come out entirely in attribute 8.
  console.DrawLine(-1.0f, -0.9f, 1.0f, -0.9f, 4);
  console.SetTextColour(12);
  console.SetPixel(0.0f, 0.0f);
  DrawLabel(console, c.value);

  int expectedDark = 0;
  for (int row = 0; row < static_cast<int>(c.art.size()); ++row) {
    for (int column = 0; column < static_cast<int>(c.art[row].size()); ++column) {
      const int x = kPointX + kArtLeft + column, y = kPointY + kArtTop + row;
      const bool dark = c.art[row][column] == '#';
      expectedDark += dark ? 1 : 0;
      EXPECT_EQ(console.Pixel(x, y), dark ? 8 : 7) << "value " << c.value << " at offset ("
                                                   << x - kPointX << ", " << y - kPointY << ")";
    }
  }
  int dark = 0;
  for (int y = 1; y <= 288; ++y) {
    for (int x = 350; x <= 637; ++x) dark += console.Pixel(x, y) == 8 ? 1 : 0;
  }
  EXPECT_EQ(dark, expectedDark) << "strokes outside the expected cells";
}

INSTANTIATE_TEST_SUITE_P(
    Values, DrawLabelLayout,
    ::testing::Values(
        // The 1 is a single 7-pixel stroke at x = -7, the 0 a 4 x 7 box.
        LabelCase{1.0f, {"...........#........####",
                         "...........#........#..#",
                         "...........#........#..#",
                         "...........#........#..#",
                         "...........#........#..#",
                         "...........#........#..#",
                         "...........#......#.####",
                         "..................#....."}},
        // Below 1 there is no leading 0.
        LabelCase{0.5f, {"....................####",
                         "....................#...",
                         "....................#...",
                         "....................####",
                         ".......................#",
                         ".......................#",
                         "..................#.####",
                         "..................#....."}},
        // The minus sits 3 pixels left of the point at mid-height.
        LabelCase{-0.2f, {"....................####",
                          ".......................#",
                          ".......................#",
                          "............####....####",
                          "....................#...",
                          "....................#...",
                          "..................#.####",
                          "..................#....."}},
        // The decimal digit is truncated: 0.25 shows as .2, not .3.
        LabelCase{0.25f, {"....................####",
                          ".......................#",
                          ".......................#",
                          "....................####",
                          "....................#...",
                          "....................#...",
                          "..................#.####",
                          "..................#....."}},
        // With one integer digit the minus moves 10 pixels further left.
        LabelCase{-5.0f, {"..........####......####",
                          "..........#.........#..#",
                          "..........#.........#..#",
                          "..####....####......#..#",
                          ".............#......#..#",
                          ".............#......#..#",
                          "..........####....#.####",
                          "..................#....."}},
        // Integer digits are drawn units first, one every 10 pixels leftwards.
        LabelCase{12.0f, {".#........####......####",
                          ".#...........#......#..#",
                          ".#...........#......#..#",
                          ".#........####......#..#",
                          ".#........#.........#..#",
                          ".#........#.........#..#",
                          ".#........####....#.####",
                          "..................#....."}}));

}  // namespace
}  // namespace mirqa::screens
