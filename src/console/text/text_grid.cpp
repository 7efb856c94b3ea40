#include "console/text/text_grid.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace mirqa::console {
namespace {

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

void TextGrid::Reset() {
  windowTop_ = 1;
  windowBottom_ = kTextRows - 1;
  cursorRow_ = 1;
  cursorColumn_ = 1;
  wrapPending_ = false;
  colour_ = 15;
}

void TextGrid::SetWindow(int top, int bottom) {
  assert(1 <= top && top <= bottom && bottom <= kTextRows);
  windowTop_ = top;
  windowBottom_ = bottom;
  cursorRow_ = top;
  cursorColumn_ = 1;
  wrapPending_ = false;
}

void TextGrid::PlaceCursor(int row, int column) {
  cursorRow_ = row;
  cursorColumn_ = column;
  wrapPending_ = false;
}

void TextGrid::Home() {
  cursorRow_ = windowTop_;
  cursorColumn_ = 1;
  wrapPending_ = false;
}

// --- batches -----------------------------------------------------------------

void TextGrid::BeginBatch() {
  raster_.Settle();
  batching_ = true;
}

void TextGrid::EndBatch() {
  raster_.Settle();
  batching_ = false;
}

// Draws the glyphs of the batch's cells that differ from what they were
// before it wrote them; a cell written back to its old text needs nothing.
void TextGrid::WriteDeferred() {
  const TextCell* const now = cells_.Data();
  for (std::size_t row = 0; row < batchRows_.size(); ++row) {
    if (!batchRows_[row]) continue;
    batchRows_[row] = false;
    const std::size_t first = row * kTextColumns;
    const std::size_t end = first + kTextColumns;
    for (std::size_t index = FirstDifference(now, batchBefore_.data(), first, end); index < end;
         index = FirstDifference(now, batchBefore_.data(), index + 1, end)) {
      raster_.DrawGlyph(index);
    }
  }
}

// The first write of a batch to a row keeps the row as it was.
void TextGrid::KeepBatchRow(std::size_t row) {
  std::copy_n(cells_.Data() + row * kTextColumns, kTextColumns,
              batchBefore_.begin() + static_cast<std::ptrdiff_t>(row * kTextColumns));
  batchRows_[row] = true;
  raster_.Defer(*this);
}

// --- writing -----------------------------------------------------------------

void TextGrid::Print(std::string_view text, bool lineEnd, bool keepTogether) {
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
void TextGrid::PutRowRun(std::string_view text) {
  AssertCursorInGrid();
  assert(cursorColumn_ + static_cast<int>(text.size()) - 1 <= kTextColumns);
  raster_.NoteOverwrite();
  const auto row = static_cast<std::size_t>(cursorRow_ - 1);
  const std::size_t first = row * kTextColumns + static_cast<std::size_t>(cursorColumn_ - 1);
  const auto attribute = static_cast<std::uint8_t>(colour_);
  if (batching_) {
    if (!batchRows_[row]) KeepBatchRow(row);
    // Word stores the compiler can widen to many cells at a time.
    const std::uint32_t written = CellWord(TextCell{0, attribute, true, false});
    TextCell* const cells = cells_.Records() + first;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const std::uint32_t word = written | std::uint32_t{static_cast<std::uint8_t>(text[i])} << kCodeShift;
      std::memcpy(static_cast<void*>(cells + i), &word, sizeof word);
    }
  } else {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const TextCell painted{static_cast<std::uint8_t>(text[i]), attribute, true, false};
      TextCell& cell = cells_.Record(first + i);
      if (cell == painted) continue;
      cell = painted;
      raster_.DrawGlyph(first + i);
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

void TextGrid::PutCharacter(std::uint8_t code) {
  if (wrapPending_) LineEnd();
  PaintCell(cursorRow_, cursorColumn_, code, colour_);
  if (cursorColumn_ == kTextColumns) wrapPending_ = true;
  else ++cursorColumn_;
}

// The window's last row scrolls instead of moving on; row 30 below the
// window (the key bar's row) comes back into the window and scrolls it,
// leaving row 30 itself alone.
void TextGrid::LineEnd() {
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

// The pixels first, which also draws what a batch held back, then the cells.
void TextGrid::ScrollWindow() {
  const auto top = static_cast<std::size_t>(windowTop_ - 1);
  const auto bottom = static_cast<std::size_t>(windowBottom_ - 1);
  raster_.ScrollTextRows(top, bottom);
  cells_.ScrollRows(top, bottom);
}

// A cell that already shows this character in this attribute, with no
// graphics over it, has exactly these pixels: it is left alone.
void TextGrid::PaintCell(int row, int column, std::uint8_t code, int attribute) {
  assert(row >= 1 && row <= kTextRows && column >= 1 && column <= kTextColumns);
  const std::size_t index = static_cast<std::size_t>(row - 1) * kTextColumns + static_cast<std::size_t>(column - 1);
  raster_.NoteOverwrite();
  const TextCell painted{code, static_cast<std::uint8_t>(attribute), true, false};
  TextCell& cell = cells_.Record(index);
  if (batching_) {
    if (!batchRows_[static_cast<std::size_t>(row - 1)]) KeepBatchRow(static_cast<std::size_t>(row - 1));
    cell = painted;
    return;
  }
  if (cell == painted) return;
  cell = painted;
  raster_.DrawGlyph(index);
}

void TextGrid::EraseBack() {
  if (wrapPending_) wrapPending_ = false;
  else if (cursorColumn_ > 1) --cursorColumn_;
  else if (cursorRow_ > 1) cursorColumn_ = kTextColumns, --cursorRow_;
  PaintCell(cursorRow_, cursorColumn_, ' ', colour_);
}

void TextGrid::ForgetCells(int x1, int y1, int x2, int y2) {
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1), y2 = std::min(y2, kScreenHeight - 1);
  const int firstColumn = (x1 + kCellWidth - 1) / kCellWidth + 1;
  const int lastColumn = (x2 + 1) / kCellWidth;
  const int firstRow = (y1 + kCellHeight - 1) / kCellHeight + 1;
  const int lastRow = (y2 + 1) / kCellHeight;
  if (firstRow > lastRow || firstColumn > lastColumn) return;
  raster_.NoteOverwrite();
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      cells_.Forget(static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1)));
    }
  }
}

}  // namespace mirqa::console
