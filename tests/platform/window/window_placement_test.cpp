// Where the raster goes in a window of any size: whole factors centred,
// smooth scaling down below 640 x 480, never cropped.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/window/raster_placement.h"

namespace mirqa::platform::window {
namespace {

TEST(RasterPlacement, LargestWholeFactorCentredOrScaledDownToFit) {
  struct Case {
    int width, height;
    Placement want;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480, false}},
      {1280, 960, {0, 0, 1280, 960, false}},
      {1279, 960, {319, 240, 640, 480, false}},  // just short of twice: once, centred
      {2000, 1000, {360, 20, 1280, 960, false}},   // the height limits the factor
      {400, 300, {0, 0, 400, 300, true}},
      {500, 300, {50, 0, 400, 300, true}},       // height the tighter fit
      {320, 400, {0, 80, 320, 240, true}},       // width the tighter fit
      {639, 480, {0, 0, 639, 479, true}},        // a pixel short is scaled down, not cropped
      {0, 0, {0, 0, 1, 1, true}},                // a minimised window draws nothing harmful
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const Placement got = PlaceRaster(c.width, c.height);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
    EXPECT_EQ(got.width, c.want.width);
    EXPECT_EQ(got.height, c.want.height);
    EXPECT_EQ(got.smooth, c.want.smooth);
  }
}

// Clicks land on the cell drawn under the pointer at any scale; the
// letterbox is no cell.
TEST(RasterPlacement, APointFindsTheTextCellDrawnThere) {
  struct Case {
    Placement placement;
    int x, y;
    std::optional<std::pair<int, int>> cell;  // row, column
  };
  const Placement once{0, 0, 640, 480, false}, twiceCentred{100, 50, 1280, 960, false},
                  shrunk{50, 0, 400, 300, true};
  const Case cases[] = {
      {once, 0, 0, std::pair{1, 1}},
      {once, 639, 479, std::pair{30, 80}},
      {once, 8 * 9 + 7, 16 * 6 + 15, std::pair{7, 10}},    // last pixel of row 7, column 10
      {once, 8 * 9 + 8, 16 * 6 + 16, std::pair{8, 11}},    // first pixel of the next
      {twiceCentred, 100 + 2 * (8 * 9 + 4), 50 + 2 * (16 * 6 + 8), std::pair{7, 10}},
      {twiceCentred, 99, 500, std::nullopt},               // letterbox left
      {twiceCentred, 100 + 1280, 500, std::nullopt},       // letterbox right
      {twiceCentred, 500, 49, std::nullopt},               // letterbox above
      {shrunk, 50 + 400 * 76 / 640, 300 * 104 / 480, std::pair{7, 10}},
      {shrunk, 449, 299, std::pair{30, 80}},
      {Placement{}, 0, 0, std::nullopt},                   // nothing drawn yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " in " + std::to_string(c.placement.width));
    const std::optional<TextCellPosition> got = CellAt(c.placement, c.x, c.y);
    ASSERT_EQ(got.has_value(), c.cell.has_value());
    if (got) {
      EXPECT_EQ(std::pair(got->row, got->column), *c.cell);
    }
  }
}

}  // namespace
}  // namespace mirqa::platform::window
