// Junk control sequences from a terminal (or line noise over a network)
// are dropped by the key decoder: they never become keys of the program,
// and they never swallow the real keys around them.
#include <gtest/gtest.h>

#include "console/console.h"
#include "platform/terminal/key_decoder.h"

namespace mirqa::platform::terminal {
namespace {

// The keys alone: reports (clicks, device attributes) are not keys.
std::vector<std::string> KeysOf(KeyDecoder& decoder, std::string_view bytes) {
  std::vector<std::string> keys;
  for (const auto& k : decoder.Feed(bytes))
    if (!k.click && !k.deviceAttributes && !k.kittyGraphicsAnswer) keys.push_back(k.key.ConsoleText());
  for (const auto& k : decoder.Flush())
    if (!k.click && !k.deviceAttributes && !k.kittyGraphicsAnswer) keys.push_back(k.key.ConsoleText());
  return keys;
}

TEST(TerminalKeyScreening, SequencesWithIntermediateBytesAreDropped) {
  for (const char* junk : {"\x1b[(A", "\x1b[1;(A", "\x1b[ A", "\x1b[1;2$A", "\x1b[((((A", "\x1b[1;5;(A", "\x1b[u",
                           "\x1b[;5u", "\x1b[99999999u", "\x1b[27;27~", "\x1b[27;5;9~", "\x1b[<0;10;5m" /* a release */,
                           "\x1b[?1;2c", "\x1b[12345~", "\x1b[1;2;3;4;5A"}) {
    KeyDecoder decoder("xterm");
    EXPECT_EQ(KeysOf(decoder, std::string(junk) + "x"), std::vector<std::string>{"x"}) << junk + 1;
  }
}

TEST(TerminalKeyScreening, EscapeEscapeNeverLeavesALoneEscForLaterBytes) {
  KeyDecoder decoder("xterm");
  std::vector<std::string> keys;
  for (const auto& k : decoder.Feed("\x1b\x1b[##")) keys.push_back(k.key.ConsoleText());
  for (const auto& k : decoder.Feed("#A[#A")) keys.push_back(k.key.ConsoleText());
  for (const auto& k : decoder.Flush()) keys.push_back(k.key.ConsoleText());
  EXPECT_EQ(keys, (std::vector<std::string>{"\x1b", "[", "#", "A"}));
}

TEST(TerminalKeyScreening, EightBitIntroducersAndOtherHighBytesAreDropped) {
  KeyDecoder decoder("xterm");
  EXPECT_EQ(KeysOf(decoder, "a\x9b;%A\x8f" "A\xc3\xa9z"), (std::vector<std::string>{"a", ";", "%", "A", "A", "z"}));
}

TEST(TerminalKeyScreening, KeysStillDecodeWholeOrSplit) {
  KeyDecoder decoder("xterm");
  EXPECT_EQ(KeysOf(decoder, "\x1b[A\x1b[3~\x1b[1;5C\x1b[21~\x1b[H"),
            (std::vector<std::string>{console::ExtendedKey(console::scan::kUp), console::ExtendedKey(console::scan::kDel),
                                      console::ExtendedKey(console::scan::kRight), console::ExtendedKey(console::scan::kF10),
                                      console::ExtendedKey(console::scan::kHome)}));
  // A sequence split across reads, and a lone Esc taken at the flush.
  EXPECT_TRUE(decoder.Feed("\x1b[").empty());
  EXPECT_TRUE(decoder.Pending());
  EXPECT_EQ(decoder.Feed("B").at(0).key.ConsoleText(), console::ExtendedKey(console::scan::kDown));
  EXPECT_TRUE(decoder.Feed("\x1b").empty());
  EXPECT_TRUE(decoder.Pending());
  EXPECT_EQ(decoder.Flush().at(0).key.ConsoleText(), std::string(1, console::kEscKey));
}

}  // namespace
}  // namespace mirqa::platform::terminal
