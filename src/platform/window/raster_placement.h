// Where the 640 x 480 raster goes in a window's drawable area (in the
// drawable's own pixels, which high-DPI displays make finer than the
// window's size).
#pragma once

#include <optional>

namespace mirqa::platform::window {

struct Placement {
  int x = 0, y = 0, width = 0, height = 0;
  bool smooth = false;  // scaled down: sample smoothly, not pixel by pixel
};

// The largest whole factor that fits, centred; a drawable smaller than the
// raster gets the largest picture of the raster's shape that fits, scaled
// down smoothly rather than cropped.
Placement PlaceRaster(int drawableWidth, int drawableHeight);

struct TextCellPosition {
  int row = 0, column = 0;  // 1..30, 1..80
};

// The text cell under a point of the drawable area, nothing in the
// letterbox around the raster.
std::optional<TextCellPosition> CellAt(const Placement& placement, int x, int y);

}  // namespace mirqa::platform::window
