// Turns successive cell grids into the bytes a terminal needs to show them:
// only cells that differ from what the terminal already shows are sent,
// colours only when they change, and the cursor moved the short way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/terminal/cell_grid.h"

namespace mirqa::platform::terminal {

enum class ColourMode {
  Direct,   // 24-bit colour (SGR 38;2 / 48;2)
  Indexed,  // the 256-colour palette (SGR 38;5 / 48;5)
};

// COLORTERM=truecolor or 24bit announces direct colour; anything else gets
// the 256-colour palette.
ColourMode ColourModeFromEnvironment(const char* colorterm);

class FrameEncoder {
 public:
  explicit FrameEncoder(ColourMode mode);

  // The bytes that change the terminal from the last encoded grid to next.
  // The first frame, and the first after Invalidate, clears the screen and
  // sends every cell. The grid lands at the terminal's top left corner.
  std::string Encode(const CellGrid& next);

  // What the terminal shows is no longer known (it was resized or cleared).
  void Invalidate();

 private:
  void MoveTo(std::string& out, int row, int column, const CellGrid& next);
  void SetColours(std::string& out, const TermCell& cell);
  std::uint32_t ColourKey(Rgb colour) const;

  ColourMode mode_;
  std::unique_ptr<CellGrid> shown_;  // null: the terminal's contents are unknown
  // Where the terminal's cursor is (0-based) and its current colours, as left
  // by the last bytes produced; -1 / kUnknown when not known.
  int row_ = -1;
  int column_ = -1;
  std::uint32_t foreground_;
  std::uint32_t background_;
};

}  // namespace mirqa::platform::terminal
