#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/small_terminal_message.h"

namespace mirqa::platform::terminal {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

TEST(SmallTerminalMessage, FitsEveryWidthFromTwentyAndNamesBothSizes) {
  for (int columns = 20; columns <= 200; ++columns) {
    for (int rows : {1, 2, 3, 10, 29}) {
      const std::vector<std::string> lines = SmallTerminalMessage(columns, rows);
      SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
      ASSERT_FALSE(lines.empty());
      ASSERT_LE(static_cast<int>(lines.size()), rows);
      for (const std::string& line : lines) ASSERT_LE(static_cast<int>(line.size()), columns) << line;
      const std::string text = Joined(lines);
      const std::string have = std::to_string(columns) + (text.find(" x ") != std::string::npos ? " x " : "x") +
                               std::to_string(rows);
      EXPECT_NE(text.find("80"), std::string::npos) << text;
      EXPECT_NE(text.find("30"), std::string::npos) << text;
      EXPECT_NE(text.find(have), std::string::npos) << text;
    }
  }
}

TEST(SmallTerminalMessage, TheLongestWordingThatFits) {
  EXPECT_EQ(SmallTerminalMessage(79, 29),
            std::vector<std::string>{"Please enlarge the terminal to at least 80 x 30 (it is 79 x 29)."});
  EXPECT_EQ(SmallTerminalMessage(40, 10),
            (std::vector<std::string>{"Please enlarge the terminal to at least", "80 x 30 (it is 40 x 10)."}));
  EXPECT_EQ(SmallTerminalMessage(45, 1), std::vector<std::string>{"Terminal too small: need 80x30, have 45x1"});
  EXPECT_EQ(SmallTerminalMessage(20, 1), std::vector<std::string>{"size 20x1 < 80x30"});
  EXPECT_EQ(SmallTerminalMessage(20, 2), (std::vector<std::string>{"need 80x30, have", "20x2"}));
}

}  // namespace
}  // namespace mirqa::platform::terminal
