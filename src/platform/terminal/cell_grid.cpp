#include "platform/terminal/cell_grid.h"

#include <bit>
#include <cstring>

#include "console/text/cp437.h"

namespace mirqa::platform::terminal {
namespace {

constexpr char32_t kBrailleBase = U'\u2800';
constexpr int kDotWidth = 4;   // pixels per braille dot, across
constexpr int kDotHeight = 4;  // and down

// Braille dot bits by dot column (0, 1) and dot row (0..3): dots 1-2-3-7 on
// the left, 4-5-6-8 on the right.
constexpr std::uint8_t kDotBit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

int SquaredDistance(Rgb a, int r, int g, int b) {
  const int dr = a.red - r, dg = a.green - g, db = a.blue - b;
  return dr * dr + dg * dg + db * db;
}

// The nearest of the cube's six levels 0, 95, 135, 175, 215, 255.
int CubeStep(int level) {
  if (level < 48) return 0;
  if (level < 115) return 1;
  return (level - 35) / 40;
}

int CubeLevel(int step) { return step == 0 ? 0 : 55 + 40 * step; }

// Most frequent attribute in counts, ties to the lower attribute; skip is
// left out (-1: none). Returns -1 when every count considered is zero.
int MostFrequent(const std::array<int, 16>& counts, int skip) {
  int best = -1;
  for (int attribute = 0; attribute < 16; ++attribute) {
    if (attribute == skip || counts[attribute] == 0) continue;
    if (best < 0 || counts[attribute] > counts[best]) best = attribute;
  }
  return best;
}

}  // namespace

Rgb ToRgb(const console::PaletteEntry& entry) {
  return Rgb{console::WidenLevel(entry.red), console::WidenLevel(entry.green), console::WidenLevel(entry.blue)};
}

int Nearest256(Rgb colour) {
  const int r = CubeStep(colour.red), g = CubeStep(colour.green), b = CubeStep(colour.blue);
  const int cubeIndex = 16 + 36 * r + 6 * g + b;
  const int cubeDistance = SquaredDistance(colour, CubeLevel(r), CubeLevel(g), CubeLevel(b));

  // Grey ramp 8, 18, ..., 238 at 232..255.
  const int average = (colour.red + colour.green + colour.blue) / 3;
  int grey = (average - 3) / 10;
  if (grey < 0) grey = 0;
  if (grey > 23) grey = 23;
  const int greyLevel = 8 + 10 * grey;
  const int greyDistance = SquaredDistance(colour, greyLevel, greyLevel, greyLevel);
  return greyDistance < cubeDistance ? 232 + grey : cubeIndex;
}

BrailleCell PackBraille(const console::FrameView& console, int row, int column, const PointInks& pointInks) {
  const int left = (column - 1) * console::kCellWidth;
  const int top = (row - 1) * console::kCellHeight;
  std::array<int, 16> counts{};
  for (int y = top; y < top + console::kCellHeight; ++y)
    for (int x = left; x < left + console::kCellWidth; ++x) ++counts[console.Pixel(x, y) & 0x0F];

  BrailleCell cell;
  cell.background = static_cast<std::uint8_t>(MostFrequent(counts, -1));
  // A point, however few its pixels, gives the cell its colour: it must
  // not take the colour of the grid line it sits on.
  int ink = -1;
  for (const int point : pointInks) {
    if (point >= 0 && point < 16 && point != cell.background && counts[point] > 0) {
      ink = point;
      break;
    }
  }
  if (ink < 0) ink = MostFrequent(counts, cell.background);
  cell.foreground = static_cast<std::uint8_t>(ink < 0 ? cell.background : ink);
  if (ink < 0) return cell;

  for (int dotRow = 0; dotRow < 4; ++dotRow) {
    for (int dotColumn = 0; dotColumn < 2; ++dotColumn) {
      const int x0 = left + dotColumn * kDotWidth;
      const int y0 = top + dotRow * kDotHeight;
      bool set = false;
      for (int y = y0; y < y0 + kDotHeight && !set; ++y)
        for (int x = x0; x < x0 + kDotWidth && !set; ++x)
          set = (console.Pixel(x, y) & 0x0F) != cell.background;
      if (set) cell.dots |= kDotBit[dotColumn][dotRow];
    }
  }
  return cell;
}

namespace {

std::array<Rgb, 16> Colours(const console::Palette& palette) {
  std::array<Rgb, 16> colours;
  for (int attribute = 0; attribute < 16; ++attribute) colours[attribute] = ToRgb(palette[attribute]);
  return colours;
}

TermCell ComposeCell(const console::FrameView& console, int row, int column, const std::array<Rgb, 16>& colours,
                     const PointInks& pointInks,
                     Charset charset) {
  const bool ascii = charset == Charset::Ascii;
  const console::TextCell& text = console.Cell(row, column);
  TermCell cell;
  if (text.graphics) {
    const BrailleCell braille = PackBraille(console, row, column, pointInks);
    // A cell without dots is a space: U+2800 looks like one but copies as
    // something else, and some fonts draw it as a dotted box.
    if (ascii || braille.dots == 0) cell.glyph = static_cast<char32_t>(AsciiDensity(braille.dots));
    else cell.glyph = kBrailleBase + braille.dots;
    cell.foreground = colours[braille.foreground];
    cell.background = colours[braille.background];
  } else {
    if (!text.written) cell.glyph = U' ';
    else if (ascii) cell.glyph = static_cast<char32_t>(AsciiStandIn(text.code));
    else cell.glyph = console::Cp437ToUnicode(text.code);
    cell.foreground = colours[text.attribute & 0x0F];
    cell.background = colours[0];
  }
  return cell;
}

}  // namespace

CellGrid ComposeCells(const console::FrameView& console, Charset charset, const PointInks& pointInks) {
  const std::array<Rgb, 16> colours = Colours(console.CurrentPalette());
  CellGrid grid;
  for (int row = 1; row <= console::kTextRows; ++row)
    for (int column = 1; column <= console::kTextColumns; ++column)
      grid[(row - 1) * console::kTextColumns + (column - 1)] = ComposeCell(console, row, column, colours, pointInks, charset);
  return grid;
}

void CellComposer::ComposeAll(const console::FrameView& console) {
  palette_ = console.CurrentPalette();
  colours_ = Colours(palette_);
  grid_ = ComposeCells(console, charset_, pointInks_);
  for (int row = 1; row <= console::kTextRows; ++row)
    for (int column = 1; column <= console::kTextColumns; ++column)
      text_[(row - 1) * console::kTextColumns + (column - 1)] = console.Cell(row, column);
  raster_ = console.Raster();
  for (int row = 1; row <= console::kTextRows; ++row) NoteGraphicsCells(console, row);
  composed_ = console::kTextColumns * console::kTextRows;
  rowsComposed_.fill(true);
  valid_ = true;
}

namespace {

using ColumnMask = std::array<std::uint64_t, 2>;  // bit c - 1 for column c

bool Has(const ColumnMask& mask, int column) {
  return (mask[static_cast<std::size_t>((column - 1) / 64)] >> ((column - 1) % 64)) & 1;
}

void Set(ColumnMask& mask, int column) {
  mask[static_cast<std::size_t>((column - 1) / 64)] |= std::uint64_t{1} << ((column - 1) % 64);
}

// A cell's eight pixels of one raster row as one word.
std::uint64_t Word(const std::uint8_t* pixels) {
  std::uint64_t word;
  std::memcpy(&word, pixels, sizeof word);
  return word;
}

std::size_t CellOrigin(int row, int column) {
  return static_cast<std::size_t>((row - 1) * console::kCellHeight * console::kScreenWidth +
                                  (column - 1) * console::kCellWidth);
}

}  // namespace

void CellComposer::NoteGraphicsCells(const console::FrameView& console, int row) {
  GraphicsSpan& span = graphics_[static_cast<std::size_t>(row - 1)];
  span = {};
  for (int column = 1; column <= console::kTextColumns; ++column) {
    if (!console.Cell(row, column).graphics) continue;
    Set(span.columns, column);
    if (span.first == 0) span.first = column;
    span.last = column;
  }
}

ColumnMask CellComposer::ChangedPixelColumns(const console::FrameView& console, int row) const {
  // Only graphics cells are drawn from their pixels. The saved pixels of a
  // cell are those it was last composed from, so a text cell's may be stale:
  // when it turns graphics its text cell changes and it is composed anew.
  const GraphicsSpan& span = graphics_[static_cast<std::size_t>(row - 1)];
  ColumnMask changed{};
  if (span.first == 0) return changed;
  // The chart's cells lie side by side: one comparison per raster line of
  // the span settles most lines.
  const std::size_t spanBytes = static_cast<std::size_t>((span.last - span.first + 1) * console::kCellWidth);
  const std::uint8_t* now = console.Raster().data() + CellOrigin(row, span.first);
  const std::uint8_t* saved = raster_.data() + CellOrigin(row, span.first);
  for (int y = 0; y < console::kCellHeight; ++y, now += console::kScreenWidth, saved += console::kScreenWidth) {
    if (std::memcmp(now, saved, spanBytes) == 0) continue;
    for (int column = span.first; column <= span.last; ++column) {
      const std::size_t at = static_cast<std::size_t>((column - span.first) * console::kCellWidth);
      if (Has(span.columns, column) && Word(now + at) != Word(saved + at)) Set(changed, column);
    }
  }
  return changed;
}

void CellComposer::SavePixels(const console::FrameView& console, int row, int column) {
  const std::size_t origin = CellOrigin(row, column);
  for (int y = 0; y < console::kCellHeight; ++y) {
    const std::size_t at = origin + static_cast<std::size_t>(y * console::kScreenWidth);
    std::memcpy(raster_.data() + at, console.Raster().data() + at, console::kCellWidth);
  }
}

const CellGrid& CellComposer::Update(const console::FrameView& console) {
  if (!valid_ || console.CurrentPalette() != palette_) {
    ComposeAll(console);
    return grid_;
  }
  composed_ = 0;
  rowsComposed_.fill(false);
  for (int row = 1; row <= console::kTextRows; ++row) {
    const std::size_t rowStart = static_cast<std::size_t>((row - 1) * console::kTextColumns);
    const bool sameText =
        std::memcmp(&console.Cell(row, 1), &text_[rowStart], sizeof(console::TextCell) * console::kTextColumns) == 0;
    if (!sameText) NoteGraphicsCells(console, row);
    const ColumnMask pixels = ChangedPixelColumns(console, row);
    if (sameText && (pixels[0] | pixels[1]) == 0) continue;
    for (int column = 1; column <= console::kTextColumns; ++column) {
      const std::size_t at = static_cast<std::size_t>((row - 1) * console::kTextColumns + (column - 1));
      const console::TextCell& text = console.Cell(row, column);
      if (text == text_[at] && !Has(pixels, column)) continue;
      text_[at] = text;
      grid_[at] = ComposeCell(console, row, column, colours_, pointInks_, charset_);
      if (text.graphics) SavePixels(console, row, column);
      ++composed_;
      rowsComposed_[static_cast<std::size_t>(row - 1)] = true;
    }
  }
  return grid_;
}

}  // namespace mirqa::platform::terminal
