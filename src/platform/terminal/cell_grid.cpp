#include "platform/terminal/cell_grid.h"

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

BrailleCell PackBraille(const console::FrameView& console, int row, int column) {
  const int left = (column - 1) * console::kCellWidth;
  const int top = (row - 1) * console::kCellHeight;
  std::array<int, 16> counts{};
  for (int y = top; y < top + console::kCellHeight; ++y)
    for (int x = left; x < left + console::kCellWidth; ++x) ++counts[console.Pixel(x, y) & 0x0F];

  BrailleCell cell;
  cell.background = static_cast<std::uint8_t>(MostFrequent(counts, -1));
  const int ink = MostFrequent(counts, cell.background);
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

CellGrid ComposeCells(const console::FrameView& console, Charset charset) {
  const bool ascii = charset == Charset::Ascii;
  std::array<Rgb, 16> colours;
  const console::Palette& palette = console.CurrentPalette();
  for (int attribute = 0; attribute < 16; ++attribute) colours[attribute] = ToRgb(palette[attribute]);

  CellGrid grid;
  for (int row = 1; row <= console::kTextRows; ++row) {
    for (int column = 1; column <= console::kTextColumns; ++column) {
      const console::TextCell& text = console.Cell(row, column);
      TermCell& cell = grid[(row - 1) * console::kTextColumns + (column - 1)];
      if (text.graphics) {
        const BrailleCell braille = PackBraille(console, row, column);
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
    }
  }
  return grid;
}

}  // namespace mirqa::platform::terminal
