#include <gtest/gtest.h>

#include <set>

#include "console/text/cp437.h"

namespace mirqa::console {
namespace {

TEST(Cp437, CharactersTheProgramWritesAndTheirUtf8) {
  const struct {
    std::uint8_t code;
    const char* utf8;
  } cases[] = {
      {'A', "A"},         {'"', "\""},        {'_', "_"},         {0xB0, "\u2591"},
      {0xBA, "\u2551"},   {0xC4, "\u2500"},   {0xE2, "\u0393"},   {0xE8, "\u03A6"},
      {0xEA, "\u03A9"},   {0xF8, "\u00B0"},   {0x01, "\u263A"},   {0x7F, "\u2302"},
      {0x80, "\u00C7"},   {0xFF, "\u00A0"},   {0x00, " "},
  };
  for (const auto& k : cases) EXPECT_EQ(Cp437ToUtf8(k.code), k.utf8) << int(k.code);
}

TEST(Cp437, EveryNonZeroCodeIsADistinctCharacter) {
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) seen.insert(Cp437ToUnicode(static_cast<std::uint8_t>(code)));
  EXPECT_EQ(seen.size(), 255u);
}

}  // namespace
}  // namespace mirqa::console
