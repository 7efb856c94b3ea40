// The colour attributes the screens draw with, named by what they are used
// for. The main screen sets the palette entries of attributes 0, 3 and 14
// itself; the others keep the standard palette's colours.
#pragma once

#include <cstdint>

namespace mirqa::screens::colour {

inline constexpr int kBackground = 0;
inline constexpr int kChartGrid = 1;       // blue
inline constexpr int kTitle = 3;           // titles, key bars, the table's rule
inline constexpr int kTermination = 4;     // red: the termination's point
inline constexpr int kText = 7;            // ordinary text; also the chart's fill
inline constexpr int kInputPoint = 8;      // dark grey: the line input's point
inline constexpr int kHighlight = 14;      // prompts, the frame's rule, failures
inline constexpr int kChartBorder = 15;

// Palette levels red + 256 * green + 65536 * blue, each 0..63.
constexpr std::int32_t Levels(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// The main screen's own palette entries.
inline constexpr std::int32_t kBackgroundLevels = Levels(0, 0, 40);
inline constexpr std::int32_t kHighlightLevels = Levels(50, 50, 0);
inline constexpr std::int32_t kTitleLevels = Levels(0, 50, 40);

}  // namespace mirqa::screens::colour
