#include "console/snapshot/snapshot.h"

#include "console/text/cp437.h"

namespace mirqa::console {

std::string RowText(const Console& console, int row) {
  std::string out;
  out.reserve(kTextColumns);
  for (int column = 1; column <= kTextColumns; ++column) {
    const TextCell& cell = console.Cell(row, column);
    if (cell.written) out += Cp437ToUtf8(cell.code);
    else out += ' ';
  }
  return out;
}

std::string ScreenText(const Console& console) {
  std::string out;
  for (int row = 1; row <= kTextRows; ++row) {
    out += RowText(console, row);
    out += '\n';
  }
  return out;
}

std::string ScreenColours(const Console& console) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve((kTextColumns + 1) * kTextRows);
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      const TextCell& cell = console.Cell(row, column);
      out += cell.written ? kHexDigits[cell.attribute & 0x0F] : '.';
    }
    out += '\n';
  }
  return out;
}

}  // namespace mirqa::console
