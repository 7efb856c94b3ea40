#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/snapshot/snapshot.h"

namespace mirqa::console {
namespace {

TEST(Snapshot, TextAndColourDumpsOfAFewCells) {
  Console c;
  c.SetTextColour(14);
  c.PlaceCursor(1, 1);
  c.PrintText("50\xEA", false);
  c.SetTextColour(10);
  c.PlaceCursor(30, 79);
  c.PrintText("\xF8 ", false);

  const std::string text = ScreenText(c);
  const std::string colours = ScreenColours(c);
  std::string blankText = std::string(80, ' ') + "\n";
  std::string blankColours = std::string(80, '.') + "\n";

  std::string wantText = "50\u03A9" + std::string(77, ' ') + "\n";
  std::string wantColours = "eee" + std::string(77, '.') + "\n";
  for (int row = 2; row <= 29; ++row) wantText += blankText, wantColours += blankColours;
  wantText += std::string(78, ' ') + "\u00B0 \n";
  wantColours += std::string(78, '.') + "aa\n";
  EXPECT_EQ(text, wantText);
  EXPECT_EQ(colours, wantColours);
  EXPECT_EQ(RowText(c, 30), std::string(78, ' ') + "\u00B0 ");
}

}  // namespace
}  // namespace mirqa::console
