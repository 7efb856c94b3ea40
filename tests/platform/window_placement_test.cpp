// Where the raster goes in a window of any size: whole factors centred,
// smooth scaling down below 640 x 480, never cropped.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace mirqa::platform::window
