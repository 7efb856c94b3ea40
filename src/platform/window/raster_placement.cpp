#include "platform/window/raster_placement.h"

#include <algorithm>

#include "console/console.h"

namespace mirqa::platform::window {

namespace {
constexpr int kWidth = console::kScreenWidth;
constexpr int kHeight = console::kScreenHeight;
}  // namespace

Placement PlaceRaster(int drawableWidth, int drawableHeight) {
  Placement placement;
  const int factor = std::min(drawableWidth / kWidth, drawableHeight / kHeight);
  if (factor >= 1) {
    placement.width = kWidth * factor;
    placement.height = kHeight * factor;
  } else {
    // Whichever side is the tighter fit sets the size; the other follows
    // the 4 : 3 shape, rounded down so the picture never spills over.
    const long long byWidth = static_cast<long long>(std::max(drawableWidth, 1)) * kHeight;
    const long long byHeight = static_cast<long long>(std::max(drawableHeight, 1)) * kWidth;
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

}  // namespace mirqa::platform::window
