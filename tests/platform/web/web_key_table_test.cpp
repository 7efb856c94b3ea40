// The web page keeps its own table of keyboard codes (it is JavaScript);
// this holds it to the program's one table of keys.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "console/keys/key.h"

namespace mirqa::console {
namespace {

std::string PageSource() {
  std::ifstream page(std::string(MIRQA_SOURCE_DIR) + "/web/index.html");
  std::ostringstream text;
  text << page.rdbuf();
  return text.str();
}

// "Name: number" pairs of the object literal `const name = { ... }`.
std::map<std::string, int> PageTable(const std::string& page, const std::string& name) {
  std::smatch literal;
  const std::regex object("const " + name + " = \\{([^}]*)\\}");
  if (!std::regex_search(page, literal, object)) return {};
  std::map<std::string, int> table;
  const std::string body = literal[1];
  const std::regex pair("([A-Za-z0-9]+): ([0-9]+)");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), pair); it != std::sregex_iterator(); ++it) {
    table[(*it)[1]] = std::stoi((*it)[2]);
  }
  return table;
}

// What the browser calls each key (KeyboardEvent.code), and our name for it.
const std::map<std::string, std::string> kBrowserNames = {
    {"F1", "f1"},         {"F2", "f2"},           {"F3", "f3"},         {"F4", "f4"},
    {"F5", "f5"},         {"F6", "f6"},           {"F7", "f7"},         {"F8", "f8"},
    {"F9", "f9"},         {"F10", "f10"},         {"Home", "home"},     {"End", "end"},
    {"ArrowUp", "up"},    {"ArrowDown", "down"},  {"ArrowLeft", "left"}, {"ArrowRight", "right"},
    {"PageUp", "pgup"},   {"PageDown", "pgdn"},   {"Insert", "ins"},    {"Delete", "del"},
    {"Escape", "esc"},    {"Enter", "enter"},     {"NumpadEnter", "enter"}, {"Backspace", "backspace"},
    {"Tab", "tab"},
};

TEST(WebKeyTable, EveryPageKeyIsTheProgramsKeyAndEveryExtendedKeyIsOnThePage) {
  const std::string page = PageSource();
  const auto extended = PageTable(page, "extended");
  const auto controls = PageTable(page, "controls");
  ASSERT_FALSE(extended.empty());
  ASSERT_FALSE(controls.empty());
  for (const auto& [browserName, scanCode] : extended) {
    ASSERT_TRUE(kBrowserNames.count(browserName)) << browserName;
    EXPECT_EQ(KeyNamed(kBrowserNames.at(browserName)), Key::Extended(scanCode)) << browserName;
  }
  for (const auto& [browserName, code] : controls) {
    ASSERT_TRUE(kBrowserNames.count(browserName)) << browserName;
    EXPECT_EQ(KeyNamed(kBrowserNames.at(browserName)), Key::Character(static_cast<char>(code))) << browserName;
  }
  int extendedKeys = 0;
  for (const NamedKey& named : KeyNames()) extendedKeys += named.key.IsExtended() ? 1 : 0;
  EXPECT_EQ(static_cast<int>(extended.size()), extendedKeys);
}

}  // namespace
}  // namespace mirqa::console
