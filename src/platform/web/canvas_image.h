// The raster as the canvas shows it: RGBA bytes kept from frame to frame,
// brought up to date only where the frame's pixels really differ from the
// ones shown last.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "console/presentation/presentation.h"

namespace mirqa::platform::web {

// A rectangle of the raster in pixels; the page takes it as four ints.
struct RasterBand {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const RasterBand&) const = default;
};

class CanvasImage {
 public:
  CanvasImage();

  // Converts what changed since the frame numbered shownFrame (everything
  // when all is set) and returns the bands the canvas must take again,
  // top to bottom. They are found per text cell: cells the console stamped
  // but whose pixels are those shown are left out, and nearby changed
  // cells of a text row share one band, as tall as the rows that changed
  // in it. The bands stay valid until the next call.
  std::span<const RasterBand> Update(const console::FrameView& frame, std::uint32_t shownFrame, bool all);

  // The whole 640 x 480 image, four bytes a pixel.
  const std::uint8_t* Rgba() const { return rgba_.data(); }

 private:
  void ConvertSpan(std::size_t first, std::size_t end, const console::Console::RasterPixels& raster);
  static constexpr int kCellsAcross = console::kScreenWidth / console::kCellWidth;
  void AddStripBands(const std::array<bool, kCellsAcross>& dirty, int top, int bottom);

  std::vector<std::uint8_t> rgba_;
  std::vector<std::uint8_t> shown_;  // the attributes rgba_ shows
  std::array<std::array<std::uint8_t, 4>, 16> colours_{};
  std::vector<RasterBand> bands_;
};

// RGBA bytes of one palette colour, each 6-bit level widened to 8 bits.
std::array<std::uint8_t, 4> Rgba(const console::PaletteEntry& entry);

}  // namespace mirqa::platform::web
