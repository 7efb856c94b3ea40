#include "platform/web/canvas_image.h"

#include <algorithm>
#include <cstring>

namespace mirqa::platform::web {

namespace {

constexpr int kWidth = console::kScreenWidth;
constexpr int kHeight = console::kScreenHeight;
// Changed rows this close together go to the canvas as one band: a band
// costs the page a call, unchanged rows in it only a copy.
constexpr int kBandGap = 8;

// The first and last x where two rows of attributes differ, compared eight
// pixels at a time; {-1, -1} when they are the same.
std::array<int, 2> DifferingSpan(const std::uint8_t* now, const std::uint8_t* shown) {
  constexpr int kWord = sizeof(std::uint64_t);
  auto word = [](const std::uint8_t* at) {
    std::uint64_t value;
    std::memcpy(&value, at, kWord);
    return value;
  };
  int left = 0;
  while (left < kWidth && word(now + left) == word(shown + left)) left += kWord;
  if (left == kWidth) return {-1, -1};
  int right = kWidth - kWord;
  while (word(now + right) == word(shown + right)) right -= kWord;
  while (now[left] == shown[left]) ++left;
  right += kWord - 1;
  while (now[right] == shown[right]) --right;
  return {left, right};
}

}  // namespace

std::array<std::uint8_t, 4> Rgba(const console::PaletteEntry& entry) {
  return {console::WidenLevel(entry.red), console::WidenLevel(entry.green), console::WidenLevel(entry.blue), 255};
}

CanvasImage::CanvasImage() : rgba_(std::size_t{kWidth} * kHeight * 4), shown_(std::size_t{kWidth} * kHeight) {
  bands_.reserve(kHeight);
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
  for (int y = 0; y < kHeight; ++y) {
    if (frame.RasterRowChangeFrame(y) <= shownFrame) continue;
    const std::size_t row = static_cast<std::size_t>(y) * kWidth;
    const auto [left, right] = DifferingSpan(raster.data() + row, shown_.data() + row);
    if (left < 0) continue;
    ConvertSpan(row + left, row + right + 1, raster);
    std::copy(raster.begin() + row + left, raster.begin() + row + right + 1, shown_.begin() + row + left);
    AddToBands(y, left, right);
  }
  return bands_;
}

void CanvasImage::ConvertSpan(std::size_t first, std::size_t end, const console::Console::RasterPixels& raster) {
  for (std::size_t i = first; i < end; ++i) std::memcpy(&rgba_[4 * i], colours_[raster[i] & 0x0F].data(), 4);
}

void CanvasImage::AddToBands(int y, int left, int right) {
  if (!bands_.empty()) {
    RasterBand& band = bands_.back();
    if (y - (band.y + band.height) < kBandGap) {
      const int bandRight = std::max(band.x + band.width - 1, right);
      band.x = std::min(band.x, left);
      band.width = bandRight - band.x + 1;
      band.height = y - band.y + 1;
      return;
    }
  }
  bands_.push_back({left, y, right - left + 1, 1});
}

}  // namespace mirqa::platform::web
