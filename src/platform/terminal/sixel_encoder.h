// The raster as sixel graphics, for terminals that show real pixels: the
// 16 attributes are the image's 16 colour registers, so the picture is the
// raster pixel for pixel. Only the bands of six pixel rows that changed need
// to be sent: the image starts at the cursor, the bands above the first
// sent one are skipped with graphics new lines, and pixels outside the sent
// bands are left as the terminal shows them (transparent background).
#pragma once

#include <string>

#include "console/presentation/presentation.h"

namespace mirqa::platform::terminal {

inline constexpr int kSixelBandHeight = 6;
inline constexpr int kSixelBands = (console::kScreenHeight + kSixelBandHeight - 1) / kSixelBandHeight;

// One sixel image (DCS ... ST) of bands firstBand..lastBand (0-based).
std::string EncodeSixel(const console::FrameView& frame, int firstBand, int lastBand);

}  // namespace mirqa::platform::terminal
