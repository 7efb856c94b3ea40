#include "platform/terminal/frame_encoder.h"

#include <cstring>

namespace mirqa::platform::terminal {
namespace {

constexpr std::uint32_t kUnknownColour = 0xFFFFFFFF;
constexpr int kColumns = console::kTextColumns;
constexpr int kRows = console::kTextRows;

// A blank glyph shows only its background, so its foreground need not be set.
bool ShowsNoInk(char32_t glyph) { return glyph == U' ' || glyph == U'\u2800' || glyph == U'\u00A0'; }

void AppendNumber(std::string& out, int value) { out += std::to_string(value); }

}  // namespace

ColourMode ColourModeFromEnvironment(const char* colorterm) {
  if (colorterm && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0))
    return ColourMode::Direct;
  return ColourMode::Indexed;
}

FrameEncoder::FrameEncoder(ColourMode mode)
    : mode_(mode), foreground_(kUnknownColour), background_(kUnknownColour) {}

void FrameEncoder::Invalidate() { shown_.reset(); }

std::uint32_t FrameEncoder::ColourKey(Rgb colour) const {
  if (mode_ == ColourMode::Indexed) return static_cast<std::uint32_t>(Nearest256(colour));
  return (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
}

std::string FrameEncoder::Encode(const CellGrid& next) {
  std::string out;
  const bool full = !shown_;
  if (full) {
    // Default colours for the margin of a terminal larger than the grid.
    out += "\x1b[0m\x1b[2J";
    foreground_ = background_ = kUnknownColour;
    row_ = column_ = -1;
    shown_ = std::make_unique<CellGrid>();
  }
  CellGrid& shown = *shown_;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int index = row * kColumns + column;
      if (!full && shown[index] == next[index]) continue;
      MoveTo(out, row, column, next);
      SetColours(out, next[index]);
      AppendUtf8(out, next[index].glyph);
      shown[index] = next[index];
      // Autowrap is off, so the last column keeps the cursor where it is;
      // some terminals still differ there, so forget the position.
      column_ = column + 1 < kColumns ? column + 1 : -1;
    }
  }
  return out;
}

void FrameEncoder::MoveTo(std::string& out, int row, int column, const CellGrid& next) {
  if (row == row_ && column == column_) return;
  if (row == row_ && column > column_ && column_ >= 0) {
    // A short gap is cheaper to bridge by sending the cells in it again,
    // provided they need no colour change; otherwise step forward.
    const int gap = column - column_;
    std::string again;
    bool bridgeable = gap <= 4;
    for (int c = column_; c < column && bridgeable; ++c) {
      const TermCell& cell = next[row * kColumns + c];
      bridgeable = ColourKey(cell.background) == background_ &&
                   (ShowsNoInk(cell.glyph) || ColourKey(cell.foreground) == foreground_);
      AppendUtf8(again, cell.glyph);
    }
    const std::string forward = gap == 1 ? "\x1b[C" : "\x1b[" + std::to_string(gap) + "C";
    out += bridgeable && again.size() <= forward.size() ? again : forward;
  } else {
    out += "\x1b[";
    AppendNumber(out, row + 1);
    if (column > 0) {
      out += ';';
      AppendNumber(out, column + 1);
    }
    out += 'H';
  }
  row_ = row;
  column_ = column;
}

void FrameEncoder::SetColours(std::string& out, const TermCell& cell) {
  const std::uint32_t background = ColourKey(cell.background);
  const std::uint32_t foreground = ShowsNoInk(cell.glyph) ? foreground_ : ColourKey(cell.foreground);
  const bool setForeground = foreground != foreground_;
  const bool setBackground = background != background_;
  if (!setForeground && !setBackground) return;

  auto append = [&](int selector, std::uint32_t key) {
    AppendNumber(out, selector);
    if (mode_ == ColourMode::Indexed) {
      out += ";5;";
      AppendNumber(out, static_cast<int>(key));
    } else {
      out += ";2;";
      AppendNumber(out, static_cast<int>(key >> 16));
      out += ';';
      AppendNumber(out, static_cast<int>((key >> 8) & 0xFF));
      out += ';';
      AppendNumber(out, static_cast<int>(key & 0xFF));
    }
  };
  out += "\x1b[";
  if (setForeground) append(38, foreground);
  if (setForeground && setBackground) out += ';';
  if (setBackground) append(48, background);
  out += 'm';
  foreground_ = foreground;
  background_ = background;
}

}  // namespace mirqa::platform::terminal
