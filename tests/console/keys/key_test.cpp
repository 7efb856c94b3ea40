// The one key type and its table of names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/keys/key.h"

namespace mirqa::console {
namespace {

TEST(Keys, NamesInAnyCaseAndTheFormTheProgramReads) {
  ASSERT_TRUE(KeyNamed("F10").has_value());
  EXPECT_EQ(*KeyNamed("F10"), Key::Extended(scan::kF10));
  EXPECT_EQ(*KeyNamed("pgdn"), *KeyNamed("PgDn"));
  EXPECT_EQ(KeyNamed("Enter")->ConsoleText(), "\r");
  EXPECT_EQ(KeyNamed("right")->ConsoleText(), std::string("\0M", 2));
  EXPECT_TRUE(IsExtended(KeyNamed("right")->ConsoleText(), scan::kRight));
  EXPECT_FALSE(IsExtended("M", scan::kRight));
  for (const char* unknown : {"", "f11", "shift", "f1 "}) EXPECT_FALSE(KeyNamed(unknown).has_value()) << unknown;
}

TEST(Keys, EachNameOnceAndEachKeyOnce) {
  std::set<std::string> names, texts;
  for (const NamedKey& named : KeyNames()) {
    EXPECT_TRUE(names.insert(std::string(named.name)).second) << named.name;
    EXPECT_TRUE(texts.insert(named.key.ConsoleText()).second) << named.name;
    EXPECT_EQ(KeyNamed(named.name), named.key);
  }
  EXPECT_EQ(names.size(), 25u);
}

}  // namespace
}  // namespace mirqa::console
