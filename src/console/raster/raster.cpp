#include "console/raster/raster.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>


namespace mirqa::console {
namespace {

using raster_detail::kEveryByte;
using raster_detail::kTextRowBytes;

// A run of pixels in one attribute, eight at a time: rows of a few hundred
// pixels are filled faster so than by a string instruction per row.
void FillPixels(std::uint8_t* pixels, int count, std::uint8_t attribute) {
  const std::uint64_t word = kEveryByte * attribute;
  int i = 0;
  for (; i + 8 <= count; i += 8) std::memcpy(pixels + i, &word, sizeof word);
  for (; i < count; ++i) pixels[i] = attribute;
}

// A word's pixel i is byte i of the 64-bit value read from the raster.
static_assert(std::endian::native == std::endian::little);

// 0xFF in byte i for each bit i of plotted.
constexpr std::array<std::uint64_t, 256> kPlottedBytes = [] {
  std::array<std::uint64_t, 256> bytes{};
  for (std::size_t bits = 0; bits < bytes.size(); ++bits) {
    for (int i = 0; i < 8; ++i) {
      if (bits >> i & 1U) bytes[bits] |= std::uint64_t{0xFF} << (8 * i);
    }
  }
  return bytes;
}();

// Eight attributes, one a byte, as eight nibbles; and back.
std::uint32_t PackNibbles(std::uint64_t bytes) {
  bytes &= 0x0F0F0F0F0F0F0F0FULL;
  bytes = (bytes | bytes >> 4) & 0x00FF00FF00FF00FFULL;
  bytes = (bytes | bytes >> 8) & 0x0000FFFF0000FFFFULL;
  return static_cast<std::uint32_t>(bytes | bytes >> 16);
}

std::uint64_t SpreadNibbles(std::uint32_t nibbles) {
  std::uint64_t bytes = nibbles;
  bytes = (bytes | bytes << 16) & 0x0000FFFF0000FFFFULL;
  bytes = (bytes | bytes << 8) & 0x00FF00FF00FF00FFULL;
  return (bytes | bytes << 4) & 0x0F0F0F0F0F0F0F0FULL;
}

}  // namespace

Palette StandardPalette() {
  return {{{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
           {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
           {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
           {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}}};
}

Raster::Raster(FrameClock& clock, CellTable& cells)
    : clock_(clock), cells_(cells), pixels_(static_cast<Pixels*>(std::calloc(1, sizeof(Pixels)))), palette_{} {
  if (!pixels_) throw std::bad_alloc();
}

void Raster::Fill(int x1, int y1, int x2, int y2, std::uint8_t attribute) {
  assert(attribute < 16);
  x1 = std::max(std::min(x1, x2), 0);
  x2 = std::min(std::max(x1, x2), kScreenWidth - 1);
  y1 = std::max(std::min(y1, y2), 0);
  y2 = std::min(std::max(y1, y2), kScreenHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  Settle();
  NoteOverwrite();
  for (int y = y1; y <= y2; ++y) FillPixels(pixels_->data() + y * kScreenWidth + x1, x2 - x1 + 1, attribute);
  if (attribute != 0) blank_ = false;
  StampRows(y1, y2);
  for (int row = y1 / kCellHeight; row <= y2 / kCellHeight; ++row) {
    for (int column = x1 / kCellWidth; column <= x2 / kCellWidth; ++column) {
      cells_.MarkDrawnOver(static_cast<std::size_t>(row * kTextColumns + column));
    }
  }
}

void Raster::ScrollTextRows(std::size_t top, std::size_t bottom) {
  assert(top <= bottom && bottom < static_cast<std::size_t>(kTextRows));
  Settle();
  NoteOverwrite();
  blank_ = false;
  std::uint8_t* const pixels = pixels_->data();
  if (bottom > top) {
    std::memmove(pixels + top * kTextRowBytes, pixels + (top + 1) * kTextRowBytes, (bottom - top) * kTextRowBytes);
  }
  std::memset(pixels + bottom * kTextRowBytes, 0, kTextRowBytes);
  StampRows(static_cast<int>(top) * kCellHeight, static_cast<int>(bottom + 1) * kCellHeight - 1);
}

void Raster::Clear() {
  Settle();
  NoteOverwrite();
  if (!blank_) pixels_->fill(0);
  blank_ = true;
  rowStamps_.fill(clock_.Stamp());
}

void Raster::SetPaletteEntry(int attribute, PaletteEntry entry) {
  PaletteEntry& slot = palette_[static_cast<std::size_t>(attribute & 0x0F)];
  if (slot == entry) return;
  slot = entry;
  paletteStamp_ = clock_.Stamp();
}

void Raster::ResetPalette() {
  if (palette_ == StandardPalette()) return;
  palette_ = StandardPalette();
  paletteStamp_ = clock_.Stamp();
}

RasterWord Raster::ReadWord(int x, int y, std::uint8_t plotted) const {
  assert(InScreen(x, y) && x % kCellWidth == 0);
  const auto offset = static_cast<std::uint32_t>(y * kScreenWidth + x);
  std::uint64_t pixels;
  std::memcpy(&pixels, pixels_->data() + offset, sizeof pixels);
  return {offset << 8 | plotted, PackNibbles(pixels & kPlottedBytes[plotted])};
}

void Raster::WriteWords(std::span<const RasterWord> words, int top, int bottom, std::span<const std::uint16_t> cells) {
  Settle();
  NoteOverwrite();
  for (const RasterWord& word : words) {
    std::uint8_t* const pixels = pixels_->data() + (word.place >> 8);
    std::uint64_t now;
    std::memcpy(&now, pixels, sizeof now);
    now = (now & ~kPlottedBytes[word.place & 0xFF]) | SpreadNibbles(word.inks);
    std::memcpy(pixels, &now, sizeof now);
  }
  // Every row the words lie in counts as changed, whether or not a pixel
  // did: they are written over a freshly cleared chart, where all change.
  if (!words.empty()) {
    blank_ = false;
    StampRows(top, bottom);
  }
  for (const std::uint16_t index : cells) cells_.MarkDrawnOver(index);
}

}  // namespace mirqa::console
