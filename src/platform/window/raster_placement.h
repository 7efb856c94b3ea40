// Where the 640 x 480 raster goes in a window's drawable area (in the
// drawable's own pixels, which high-DPI displays make finer than the
// window's size).
#pragma once


namespace mirqa::platform::window {

struct Placement {
  int x = 0, y = 0, width = 0, height = 0;
  bool smooth = false;  // scaled down: sample smoothly, not pixel by pixel
};

// The largest whole factor that fits, centred; a drawable smaller than the
// raster gets the largest picture of the raster's shape that fits, scaled
// down smoothly rather than cropped.
Placement PlaceRaster(int drawableWidth, int drawableHeight);

}  // namespace mirqa::platform::window
