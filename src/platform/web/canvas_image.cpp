#include "platform/web/canvas_image.h"

#include <algorithm>
#include <cstring>

namespace mirqa::platform::web {

namespace {

constexpr int kWidth = console::kScreenWidth;
constexpr int kHeight = console::kScreenHeight;
// Changes are found a text cell's width at a time (eight attributes, one
// 64-bit word) and gathered per text row; dirty cells of a row no more
// than this many cells apart share a band: a band costs the page a call,
// the clean cells in it only a little more drawing.
constexpr int kCell = console::kCellWidth;
constexpr int kStrip = console::kCellHeight;
constexpr int kJoinGap = 2;
static_assert(kCell == sizeof(std::uint64_t));

std::uint64_t Word(const std::uint8_t* at) {
  std::uint64_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

}  // namespace

std::array<std::uint8_t, 4> Rgba(const console::PaletteEntry& entry) {
  return {console::WidenLevel(entry.red), console::WidenLevel(entry.green), console::WidenLevel(entry.blue), 255};
}

CanvasImage::CanvasImage() : rgba_(std::size_t{kWidth} * kHeight * 4), shown_(std::size_t{kWidth} * kHeight) {
  bands_.reserve(std::size_t{console::kTextRows} * kCellsAcross);  // more than a frame can have
}

std::span<const RasterBand> CanvasImage::Update(const console::FrameView& frame, std::uint32_t shownFrame, bool all) {
  bands_.clear();
  const auto& raster = frame.Raster();
  if (all || frame.PaletteChangeFrame() > shownFrame) {
    for (int attribute = 0; attribute < 16; ++attribute) colours_[attribute] = web::Rgba(frame.CurrentPalette()[attribute]);
    ConvertSpan(0, raster.size(), raster);
    std::copy(raster.begin(), raster.end(), shown_.begin());
    bands_.push_back({0, 0, kWidth, kHeight});
    return bands_;
  }
  // The console stamps a cell whenever its text or any of its pixels
  // changes, so only stamped cells are compared.
  for (int row = 1; row <= console::kTextRows; ++row) {
    if (frame.TextRowChangeFrame(row) <= shownFrame) continue;
    const int stripTop = (row - 1) * kStrip;
    std::array<bool, kCellsAcross> dirty{};
    int top = kHeight, bottom = -1;
    for (int cell = 0; cell < kCellsAcross; ++cell) {
      if (frame.CellChangeFrame(row, cell + 1) <= shownFrame) continue;
      for (int y = stripTop; y < stripTop + kStrip; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(cell) * kCell;
        if (Word(raster.data() + at) == Word(shown_.data() + at)) continue;
        ConvertSpan(at, at + kCell, raster);
        std::memcpy(shown_.data() + at, raster.data() + at, kCell);
        dirty[cell] = true;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    if (bottom >= 0) AddStripBands(dirty, top, bottom);
  }
  return bands_;
}

void CanvasImage::ConvertSpan(std::size_t first, std::size_t end, const console::Console::RasterPixels& raster) {
  for (std::size_t i = first; i < end; ++i) std::memcpy(&rgba_[4 * i], colours_[raster[i] & 0x0F].data(), 4);
}

void CanvasImage::AddStripBands(const std::array<bool, kCellsAcross>& dirty, int top, int bottom) {
  int first = -1, last = -1;
  auto close = [&] {
    if (first >= 0) bands_.push_back({first * kCell, top, (last - first + 1) * kCell, bottom - top + 1});
  };
  for (int cell = 0; cell < kCellsAcross; ++cell) {
    if (!dirty[cell]) continue;
    if (first >= 0 && cell - last > kJoinGap + 1) {
      close();
      first = -1;
    }
    if (first < 0) first = cell;
    last = cell;
  }
  close();
}

}  // namespace mirqa::platform::web
