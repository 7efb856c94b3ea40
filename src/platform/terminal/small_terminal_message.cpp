#include "platform/terminal/small_terminal_message.h"

#include "console/console.h"

namespace mirqa::platform::terminal {
namespace {

// Words to lines of at most width characters; a word longer than the width
// is cut.
std::vector<std::string> Wrap(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = text.find(' ', at);
    std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
    at = space == std::string::npos ? text.size() : space + 1;
    while (word.size() > width) {
      if (!line.empty()) lines.push_back(std::move(line)), line.clear();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > width) lines.push_back(std::move(line)), line.clear();
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

std::vector<std::string> SmallTerminalMessage(int columns, int rows) {
  const std::string need = std::to_string(console::kTextColumns) + "x" + std::to_string(console::kTextRows);
  const std::string have = std::to_string(columns) + "x" + std::to_string(rows);
  const std::string wordings[] = {
      "Please enlarge the terminal to at least " + std::to_string(console::kTextColumns) + " x " +
          std::to_string(console::kTextRows) + " (it is " + std::to_string(columns) + " x " + std::to_string(rows) +
          ").",
      "Terminal too small: need " + need + ", have " + have,
      "need " + need + ", have " + have,
      "size " + have + " < " + need,  // one row of twenty
  };
  const std::size_t width = columns > 0 ? static_cast<std::size_t>(columns) : 1;
  std::vector<std::string> lines;
  for (const std::string& wording : wordings) {
    lines = Wrap(wording, width);
    if (static_cast<int>(lines.size()) <= rows) break;
  }
  if (rows > 0 && static_cast<int>(lines.size()) > rows) lines.resize(static_cast<std::size_t>(rows));
  return lines;
}

}  // namespace mirqa::platform::terminal
