/*
 * Fits the fixed-size raster into a drawable area and maps points of that area back to text cells.
 * PlaceRaster works out the rectangle the picture fills; CellAt takes that rectangle and undoes
 * its offset and scale, so its point must be in the same drawable pixels.
 */
#include "platform/window/raster_placement.h"

#include <algorithm>

#include "console/console.h"

namespace mirqa::platform::window {

namespace {
constexpr int kWidth = console::kScreenWidth;
constexpr int kHeight = console::kScreenHeight;
// 640 / 80 gives cells 8 raster pixels wide, 480 / 30 cells 16 high.
constexpr int kCellWidth = kWidth / console::kTextColumns;
constexpr int kCellHeight = kHeight / console::kTextRows;
}  // namespace

Placement PlaceRaster(int drawableWidth, int drawableHeight) {
  Placement placement;
  // Integer division rounds down: 1500 x 1000 gives min(2, 2) = 2, a 1280 x 960 picture at (110,
  // 20). A 0 means one side is shorter than the raster's.
  const int factor = std::min(drawableWidth / kWidth, drawableHeight / kHeight);
  if (factor >= 1) {
    placement.width = kWidth * factor;
    placement.height = kHeight * factor;
  } else {
    // Whichever side is the tighter fit sets the size; the other follows
    // the 4 : 3 shape, rounded down so the picture never spills over.
    const long long byWidth = static_cast<long long>(std::max(drawableWidth, 1)) * kHeight;
    const long long byHeight = static_cast<long long>(std::max(drawableHeight, 1)) * kWidth;
    // Cross-multiplied to compare the two ratios without fractions: for 320 x 400, 153600 <=
    // 256000, so the width 320 decides and the height is 153600 / 640 = 240.
    if (byWidth <= byHeight) {
      placement.width = std::max(drawableWidth, 1);
      placement.height = std::max(1, static_cast<int>(byWidth / kWidth));
    } else {
      placement.height = std::max(drawableHeight, 1);
      placement.width = std::max(1, static_cast<int>(byHeight / kHeight));
    }
    placement.smooth = true;
  }
  placement.x = (drawableWidth - placement.width) / 2;
  placement.y = (drawableHeight - placement.height) / 2;
  return placement;
}

std::optional<TextCellPosition> CellAt(const Placement& placement, int x, int y) {
  // An empty placement has no cells, and its zero size would be a divisor below.
  if (placement.width <= 0 || placement.height <= 0) return std::nullopt;
  if (x < placement.x || y < placement.y || x >= placement.x + placement.width || y >= placement.y + placement.height)
    return std::nullopt;
  // Multiplying before dividing keeps the precision; the bounds check above keeps rasterX below
  // kWidth, so the column ends at 80.
  const long long rasterX = static_cast<long long>(x - placement.x) * kWidth / placement.width;
  const long long rasterY = static_cast<long long>(y - placement.y) * kHeight / placement.height;
  return TextCellPosition{static_cast<int>(rasterY / kCellHeight) + 1, static_cast<int>(rasterX / kCellWidth) + 1};
}

}  // namespace mirqa::platform::window
