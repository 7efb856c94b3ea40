// The text side of the console: display mode and palette, the text grid
// with its cursor, window, wrap and scroll, clearing, the key queue and the
// line entry of numbers.
#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "console/console.h"
#include "console/graphics/chart_drawing.h"
#include "console/presentation/presentation.h"
#include "console/text/font.h"
#include "engine/format/number_text.h"

namespace mirqa::console {
namespace {

constexpr int kRasterRowsPerTextRow = kCellHeight;
constexpr std::size_t kTextRowBytes = static_cast<std::size_t>(kScreenWidth) * kCellHeight;
constexpr std::size_t kMaxEntryLength = 255;

std::uint8_t Level(std::int32_t value, int shift) {
  return static_cast<std::uint8_t>(std::min<std::int32_t>((value >> shift) & 0xFF, 63));
}

bool IsPrintableKey(const std::string& key) {
  return key.size() == 1 && key[0] >= 32 && key[0] <= 126;
}

// One glyph row of 8 bits spread to 8 bytes, 0xFF where the bit is set,
// laid out so that a store puts the leftmost pixel first in memory.
using SpreadTable = std::array<std::uint64_t, 256>;
constexpr SpreadTable MakeSpreadTable() {
  SpreadTable table{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    std::uint64_t spread = 0;
    for (unsigned x = 0; x < 8; ++x) {
      if (!(bits & (0x80u >> x))) continue;
      const unsigned byte = std::endian::native == std::endian::little ? x : 7 - x;
      spread |= std::uint64_t{0xFF} << (8 * byte);
    }
    table[bits] = spread;
  }
  return table;
}
constexpr SpreadTable kSpread = MakeSpreadTable();
constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;

// A cell record as one 32-bit word (it has no padding), so that cells are
// compared and written a word at a time; the character is the record's
// first byte, wherever the word's order puts it.
std::uint32_t CellWord(const TextCell& cell) {
  std::uint32_t word;
  std::memcpy(&word, &cell, sizeof word);
  return word;
}
constexpr int kCodeShift = std::endian::native == std::endian::little ? 0 : 24;

// The first index in [from, to) whose records differ, two cells at a time
// from an even index on; `to` is the even end of a row.
std::size_t FirstDifference(const TextCell* a, const TextCell* b, std::size_t from, std::size_t to) {
  static_assert(kTextColumns % 2 == 0);
  if (from % 2 != 0 && from < to) {
    if (CellWord(a[from]) != CellWord(b[from])) return from;
    ++from;
  }
  for (; from < to; from += 2) {
    std::uint64_t x, y;
    std::memcpy(&x, a + from, sizeof x);
    std::memcpy(&y, b + from, sizeof y);
    if (x == y) continue;
    return CellWord(a[from]) != CellWord(b[from]) ? from : from + 1;
  }
  return to;
}

}  // namespace

Palette StandardPalette() {
  return {{{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
           {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
           {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
           {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}}};
}

Console::Console() : raster_(static_cast<RasterPixels*>(std::calloc(1, sizeof(RasterPixels)))) {
  if (!raster_) throw std::bad_alloc();
  SetDisplayMode();
}

void Console::SetDisplayMode() {
  FlushTextBatch();
  keys_.ForgetClickTargets();
  SpoilLayer();
  if (!rasterBlank_) raster_->fill(0);
  rasterBlank_ = true;
  cells_.fill(TextCell{});
  MarkEverything();
  if (palette_ != StandardPalette()) StampPalette();
  palette_ = StandardPalette();
  windowTop_ = 1;
  windowBottom_ = kTextRows - 1;
  cursorRow_ = 1;
  cursorColumn_ = 1;
  wrapPending_ = false;
  textColour_ = 15;
  viewportSet_ = false;
  viewX1_ = 0;
  viewY1_ = 0;
  viewX2_ = kScreenWidth - 1;
  viewY2_ = kScreenHeight - 1;
  worldSet_ = false;
  UpdateWorldScale();
  penX_ = kScreenWidth / 2;
  penY_ = kScreenHeight / 2;
  strokeScale_.reset();
  strokeColour_ = 15;
  restored_ = false;
}

void Console::RestoreDisplay() {
  restored_ = true;
  if (presentation_) presentation_->Restore();
}

void Console::SetPaletteColour(int attribute, std::int32_t value) {
  const PaletteEntry entry{Level(value, 0), Level(value, 8), Level(value, 16)};
  PaletteEntry& slot = palette_[attribute & 0x0F];
  if (slot == entry) return;
  slot = entry;
  StampPalette();
}

// --- change stamps -----------------------------------------------------------

// Each stamp also moves the change counter on, so that an unchanged counter
// still means an unchanged frame.
void Console::MarkRasterRows(int y1, int y2) {
  NoteChange();
  std::fill(rasterRowStamps_.begin() + y1, rasterRowStamps_.begin() + y2 + 1, frame_);
}

void Console::StampPalette() {
  NoteChange();
  paletteStamp_ = frame_;
}

void Console::MarkEverything() {
  NoteChange();
  cellStamps_.fill(frame_);
  textRowStamps_.fill(frame_);
  rasterRowStamps_.fill(frame_);
}

// --- text batches --------------------------------------------------------------

void Console::BeginTextBatch() {
  FlushTextBatch();
  batching_ = true;
}

void Console::EndTextBatch() {
  FlushTextBatch();
  batching_ = false;
}

// Draws the glyphs of the batch's cells that differ from what they were
// before it wrote them; a cell written back to its old text needs nothing.
void Console::DrawBatchedRows() {
  for (std::size_t row = 0; row < batchRows_.size(); ++row) {
    if (!batchRows_[row]) continue;
    batchRows_[row] = false;
    const std::size_t first = row * kTextColumns;
    const std::size_t end = first + kTextColumns;
    for (std::size_t index = FirstDifference(cells_.data(), batchBefore_.data(), first, end); index < end;
         index = FirstDifference(cells_.data(), batchBefore_.data(), index + 1, end)) {
      DrawGlyph(index);
    }
  }
  batchPending_ = false;
}

// The first write of a batch to a row keeps the row as it was.
void Console::KeepBatchRow(std::size_t row) {
  std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(row * kTextColumns), kTextColumns,
              batchBefore_.begin() + static_cast<std::ptrdiff_t>(row * kTextColumns));
  batchRows_[row] = true;
  batchPending_ = true;
}

void Console::SetTextWindow(int top, int bottom) {
  windowTop_ = top;
  windowBottom_ = bottom;
  cursorRow_ = top;
  cursorColumn_ = 1;
  wrapPending_ = false;
}

void Console::PlaceCursor(int row, int column) {
  cursorRow_ = row;
  cursorColumn_ = column;
  wrapPending_ = false;
}

void Console::SetTextColour(int attribute) { textColour_ = attribute & 0x0F; }

void Console::PrintText(std::string_view text, bool lineEnd, bool keepTogether) {
  if (keepTogether && !text.empty() && (cursorColumn_ != 1 || wrapPending_)) {
    const int columnsLeft = wrapPending_ ? 0 : kTextColumns - cursorColumn_ + 1;
    if (static_cast<int>(text.size()) > columnsLeft) LineEnd();
  }
  if (!text.empty() && !wrapPending_ && cursorColumn_ + static_cast<int>(text.size()) - 1 <= kTextColumns) {
    PutRowRun(text);
  } else {
    for (char c : text) PutCharacter(static_cast<std::uint8_t>(c));
  }
  if (lineEnd) LineEnd();
}

// Text that ends inside the cursor's row: what PutCharacter does for each
// character, without a wrap to look out for.
void Console::PutRowRun(std::string_view text) {
  SpoilLayer();
  const auto row = static_cast<std::size_t>(cursorRow_ - 1);
  const std::size_t first = row * kTextColumns + static_cast<std::size_t>(cursorColumn_ - 1);
  const auto attribute = static_cast<std::uint8_t>(textColour_);
  if (batching_) {
    if (!batchRows_[row]) KeepBatchRow(row);
    // Word stores the compiler can widen to many cells at a time.
    const std::uint32_t written = CellWord(TextCell{0, attribute, true, false});
    TextCell* const cells = &cells_[first];
    for (std::size_t i = 0; i < text.size(); ++i) {
      const std::uint32_t word = written | std::uint32_t{static_cast<std::uint8_t>(text[i])} << kCodeShift;
      std::memcpy(static_cast<void*>(cells + i), &word, sizeof word);
    }
  } else {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const TextCell painted{static_cast<std::uint8_t>(text[i]), attribute, true, false};
      if (cells_[first + i] == painted) continue;
      cells_[first + i] = painted;
      DrawGlyph(first + i);
    }
  }
  const int last = cursorColumn_ + static_cast<int>(text.size()) - 1;
  if (last == kTextColumns) {
    cursorColumn_ = kTextColumns;
    wrapPending_ = true;
  } else {
    cursorColumn_ = last + 1;
  }
}

void Console::PutCharacter(std::uint8_t code) {
  if (wrapPending_) LineEnd();
  PaintCell(cursorRow_, cursorColumn_, code, textColour_);
  if (cursorColumn_ == kTextColumns) wrapPending_ = true;
  else ++cursorColumn_;
}

// Column 1 of the next row. The window's last row scrolls instead of moving
// on; row 30 below the window (the key bar's row) comes back into the
// window and scrolls it, leaving row 30 itself alone.
void Console::LineEnd() {
  wrapPending_ = false;
  cursorColumn_ = 1;
  if (cursorRow_ == windowBottom_) {
    ScrollWindow();
  } else if (cursorRow_ > windowBottom_ && cursorRow_ == kTextRows) {
    cursorRow_ = windowBottom_;
    ScrollWindow();
  } else if (cursorRow_ < kTextRows) {
    ++cursorRow_;
  }
}

void Console::ScrollWindow() {
  FlushTextBatch();
  SpoilLayer();
  rasterBlank_ = false;
  std::uint8_t* const raster = raster_->data();
  const std::size_t top = static_cast<std::size_t>(windowTop_ - 1);
  const std::size_t bottom = static_cast<std::size_t>(windowBottom_ - 1);
  if (bottom > top) {
    std::memmove(raster + top * kTextRowBytes, raster + (top + 1) * kTextRowBytes,
                 (bottom - top) * kTextRowBytes);
    std::move(cells_.begin() + (top + 1) * kTextColumns, cells_.begin() + (bottom + 1) * kTextColumns,
              cells_.begin() + top * kTextColumns);
  }
  std::memset(raster + bottom * kTextRowBytes, 0, kTextRowBytes);
  std::fill(cells_.begin() + bottom * kTextColumns, cells_.begin() + (bottom + 1) * kTextColumns,
            TextCell{});
  for (std::size_t index = top * kTextColumns; index < (bottom + 1) * kTextColumns; ++index) MarkCell(index);
  MarkRasterRows(static_cast<int>(top) * kCellHeight, static_cast<int>(bottom + 1) * kCellHeight - 1);
}

// A cell that already shows this character in this attribute, with no
// graphics over it, has exactly these pixels: it is left alone.
void Console::PaintCell(int row, int column, std::uint8_t code, int attribute) {
  const std::size_t index = static_cast<std::size_t>(row - 1) * kTextColumns + static_cast<std::size_t>(column - 1);
  SpoilLayer();
  const TextCell painted{code, static_cast<std::uint8_t>(attribute), true, false};
  TextCell& cell = cells_[index];
  if (batching_) {
    if (!batchRows_[static_cast<std::size_t>(row - 1)]) KeepBatchRow(static_cast<std::size_t>(row - 1));
    cell = painted;
    return;
  }
  if (cell == painted) return;
  cell = painted;
  DrawGlyph(index);
}

// The glyph of a cell's text into the raster: one table lookup and one
// 8-byte store per glyph row.
void Console::DrawGlyph(std::size_t index) {
  SpoilLayer();
  const TextCell& cell = cells_[index];
  const Glyph& glyph = GlyphFor(cell.code);
  const std::uint64_t ink = kEveryByte * cell.attribute;
  const std::size_t row = index / kTextColumns, column = index % kTextColumns;
  std::uint8_t* pixel = raster_->data() + row * kTextRowBytes + column * kCellWidth;
  for (int y = 0; y < kRasterRowsPerTextRow; ++y, pixel += kScreenWidth) {
    const std::uint64_t bits = kSpread[glyph[static_cast<std::size_t>(y)]] & ink;
    std::memcpy(pixel, &bits, sizeof bits);
  }
  rasterBlank_ = false;
  ++glyphsDrawn_;
  MarkCell(index);
  const int top = static_cast<int>(row) * kCellHeight;
  MarkRasterRows(top, top + kCellHeight - 1);
}

// Cells lying wholly inside the pixel rectangle (inclusive) forget their
// text; the pixels are the caller's business.
void Console::ClearCells(int x1, int y1, int x2, int y2) {
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1), y2 = std::min(y2, kScreenHeight - 1);
  const int firstColumn = (x1 + kCellWidth - 1) / kCellWidth + 1;
  const int lastColumn = (x2 + 1) / kCellWidth;
  const int firstRow = (y1 + kCellHeight - 1) / kCellHeight + 1;
  const int lastRow = (y2 + 1) / kCellHeight;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const std::size_t index = static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1));
      TextCell& cell = cells_[index];
      SpoilLayer();
      if (cell.code == ' ' && cell.attribute == 0 && !cell.written) continue;
      cell.code = ' ';
      cell.attribute = 0;
      cell.written = false;
      MarkCell(index);
    }
  }
}

void Console::ClearScreen(ClearArea area) {
  FlushTextBatch();
  if (area == ClearArea::GraphicsViewport && viewportSet_) {
    // Only the inside of the viewport: its border and the cursor stay.
    FillRect(viewX1_, viewY1_, viewX2_, viewY2_, 0);
    ClearCells(viewX1_, viewY1_, viewX2_, viewY2_);
    if (drawing_) drawing_->Cleared();
    return;
  }
  if (drawing_) drawing_->Reset();
  SpoilLayer();
  keys_.ForgetClickTargets();
  if (!rasterBlank_) raster_->fill(0);
  rasterBlank_ = true;
  cells_.fill(TextCell{});
  MarkEverything();
  cursorRow_ = windowTop_;
  cursorColumn_ = 1;
  wrapPending_ = false;
}

std::string Console::PollKey() {
  FlushTextBatch();
  if (keys_.Empty()) {
    if (!presentation_) throw SessionEnd{false};
    presentation_->Present(FrameView(*this));
    ++frame_;
    KeySink sink(*this);
    presentation_->WaitForKeys(sink);
    if (keys_.Empty()) return {};
  }
  return keys_.Pop();
}

std::string Console::WaitKey() {
  for (;;) {
    std::string key = PollKey();
    if (!key.empty()) return key;
  }
}

// Shows the prompt and collects one line of typing up to Enter. Only
// printable characters and Backspace edit the line; other keys are ignored.
std::string Console::ReadEntryLine(std::string_view prompt) {
  struct EntryFlag {
    bool& flag;
    explicit EntryFlag(bool& f) : flag(f) { flag = true; }
    ~EntryFlag() { flag = false; }
  } entering(inLineEntry_);
  std::string ask(prompt);
  ask += "? ";
  PrintText(ask, false, true);
  std::string line;
  for (;;) {
    const std::string key = WaitKey();
    if (key.size() != 1) continue;
    if (key[0] == kEnterKey) break;
    if (key[0] == kBackspaceKey) {
      if (line.empty()) continue;
      line.pop_back();
      // Step back over the character, into the previous row when it was
      // the last one written there.
      if (wrapPending_) wrapPending_ = false;
      else if (cursorColumn_ > 1) --cursorColumn_;
      else if (cursorRow_ > 1) cursorColumn_ = kTextColumns, --cursorRow_;
      PaintCell(cursorRow_, cursorColumn_, ' ', textColour_);
      continue;
    }
    if (IsPrintableKey(key) && line.size() < kMaxEntryLength) {
      line += key;
      PrintText(key, false, false);
    }
  }
  LineEnd();
  return line;
}

float Console::ReadNumber(std::string_view prompt) {
  for (;;) {
    if (const auto value = engine::ParseEntryLine(ReadEntryLine(prompt))) return engine::ToStoredFloat(*value);
    LineEnd();
    PrintText("Redo from start");
  }
}

std::int16_t Console::ReadWholeNumber(std::string_view prompt) {
  for (;;) {
    if (const auto value = engine::ParseEntryLine(ReadEntryLine(prompt))) return engine::ToStoredInteger(*value);
    LineEnd();
    PrintText("Redo from start");
  }
}

}  // namespace mirqa::console
