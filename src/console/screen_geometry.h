// The console's screen: a 640 x 480 raster of 16 palette attributes with an
// 80 x 30 grid of 8 x 16 text cells laid over it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace mirqa::console {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 30;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;
static_assert(kScreenWidth == kTextColumns * kCellWidth && kScreenHeight == kTextRows * kCellHeight);

// One palette entry as three 6-bit levels (0..63), as the display hardware
// of the program's heritage takes them.
struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};
using Palette = std::array<PaletteEntry, 16>;

// A 6-bit level as the 8-bit level of today's displays, round(L * 255 / 63).
constexpr std::uint8_t WidenLevel(std::uint8_t level6) {
  return static_cast<std::uint8_t>((level6 * 255 + 31) / 63);
}

// The standard 16-colour palette that SetDisplayMode restores.
Palette StandardPalette();

// What the text grid remembers of one cell.
struct TextCell {
  std::uint8_t code = ' ';       // code page 437 character last written
  std::uint8_t attribute = 0;    // its foreground attribute
  bool written = false;          // false: nothing written since the cell was cleared
  bool graphics = false;         // graphics have drawn over the cell since then
  friend bool operator==(const TextCell&, const TextCell&) = default;
};
// Four bytes without padding, so that rows of cells compare with memcmp.
static_assert(sizeof(TextCell) == 4);

// The cell (0-based index) that pixel (x, y) lies in.
constexpr std::size_t CellIndexAt(int x, int y) {
  return static_cast<std::size_t>((y / kCellHeight) * kTextColumns + x / kCellWidth);
}

}  // namespace mirqa::console
