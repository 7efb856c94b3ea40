// Terminal input bytes to console keys, for the terminal types the program
// is likely to meet and for an unknown one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "platform/terminal/key_decoder.h"

namespace mirqa::platform::terminal {
namespace {

namespace scan = console::scan;
using console::ExtendedKey;

std::vector<std::string> KeysOf(const std::vector<DecodedKey>& decoded) {
  std::vector<std::string> keys;
  for (const DecodedKey& key : decoded)
    keys.push_back(key.interrupt ? std::string("<interrupt>")
                   : key.suspend ? std::string("<suspend>")
                   : key.deviceAttributes ? std::string(key.sixel ? "<sixel>" : "<no sixel>")
                   : key.kittyGraphicsAnswer ? std::string(key.kittyGraphics ? "<kitty ok>" : "<kitty error>")
                   : key.click   ? "<click " + std::to_string(key.click->row) + "," + std::to_string(key.click->column) + ">"
                                 : key.key.ConsoleText());
  return keys;
}

std::string Printable(const std::string& bytes) {
  std::string out;
  static const char hex[] = "0123456789abcdef";
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) out += char(c);
    else out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
  }
  return out;
}

class TerminalKeys : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminalKeys, SequencesOfCommonTerminalsDecode) {
  struct Case {
    std::string bytes;
    std::vector<std::string> keys;
  };
  const std::string enter(1, console::kEnterKey), backspace(1, console::kBackspaceKey), esc(1, console::kEscKey);
  const std::vector<Case> cases = {
      {"\x1bOP", {ExtendedKey(scan::kF1)}},  // xterm, tmux
      {"\x1b[11~", {ExtendedKey(scan::kF1)}},  // rxvt, older xterm
      {"\x1bOQ\x1b[15~\x1b[17~\x1b[21~", {ExtendedKey(scan::kF2), ExtendedKey(scan::kF5), ExtendedKey(scan::kF6),
                                           ExtendedKey(scan::kF10)}},
      {"\x1b[A\x1bOB\x1b[D\x1bOC", {ExtendedKey(scan::kUp), ExtendedKey(scan::kDown), ExtendedKey(scan::kLeft),
                                     ExtendedKey(scan::kRight)}},
      {"\x1b[1;5A\x1b[1;2C", {ExtendedKey(scan::kUp), ExtendedKey(scan::kRight)}},  // with Ctrl, Shift
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {ExtendedKey(scan::kIns), ExtendedKey(scan::kDel), ExtendedKey(scan::kPgUp),
                                         ExtendedKey(scan::kPgDn)}},
      {"\x1b[H\x1b[F\x1bOH\x1bOF", {ExtendedKey(scan::kHome), ExtendedKey(scan::kEnd), ExtendedKey(scan::kHome),
                                     ExtendedKey(scan::kEnd)}},
      {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {ExtendedKey(scan::kHome), ExtendedKey(scan::kEnd), ExtendedKey(scan::kHome),
                                         ExtendedKey(scan::kEnd)}},
      {"\r", {enter}},
      {"\x7f\x08", {backspace, backspace}},
      {"\t", {"\t"}},
      {"aZ5 -.E", {"a", "Z", "5", " ", "-", ".", "E"}},
      {"\xc3\xa9x", {"x"}},                  // non-ASCII input is no key of the program's
      {"\x1b" "x", {esc, "x"}},               // Esc and a key in one read
      {"\x03", {"<interrupt>"}},
      {"1\x1a" "2", {"1", "<suspend>", "2"}},  // Ctrl+Z between keys
      {"\x1b[200~\x1b[201~\x1b[99~", {}},  // sequences of no use are dropped
  };
  for (const Case& c : cases) {
    KeyDecoder decoder(GetParam());
    std::vector<DecodedKey> decoded = decoder.Feed(c.bytes);
    if (decoder.Pending()) {
      const std::vector<DecodedKey> rest = decoder.Flush();
      decoded.insert(decoded.end(), rest.begin(), rest.end());
    }
    EXPECT_EQ(KeysOf(decoded), c.keys) << Printable(c.bytes);
  }
}

TEST_P(TerminalKeys, LoneEscWaitsBrieflyAndSplitSequencesJoin) {
  KeyDecoder decoder(GetParam());
  EXPECT_TRUE(decoder.Feed("\x1b").empty());
  EXPECT_TRUE(decoder.Pending());
  EXPECT_GT(decoder.WaitMilliseconds(), 0);
  EXPECT_LE(decoder.WaitMilliseconds(), 50);
  EXPECT_EQ(KeysOf(decoder.Flush()), std::vector<std::string>{std::string(1, console::kEscKey)});
  EXPECT_FALSE(decoder.Pending());

  EXPECT_TRUE(decoder.Feed("\x1b[").empty());
  EXPECT_EQ(KeysOf(decoder.Feed("15~")), std::vector<std::string>{ExtendedKey(scan::kF5)});
}

TEST_P(TerminalKeys, LongBurstsAreNotCutShort) {
  KeyDecoder decoder(GetParam());
  std::string burst;
  for (int i = 0; i < 1000; ++i) burst += i % 2 ? "7" : "\x1b[C";
  const std::vector<DecodedKey> decoded = decoder.Feed(burst);
  ASSERT_EQ(decoded.size(), 1000u);
  EXPECT_EQ(decoded[998].key.ConsoleText(), ExtendedKey(scan::kRight));
  EXPECT_EQ(decoded[999].key.ConsoleText(), "7");
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalKeys,
                         ::testing::Values("xterm-256color", "screen", "tmux-256color", "linux", "unknown-terminal",
                                           ""),
                         [](const auto& info) {
                           std::string name = *info.param ? info.param : "no_TERM";
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

// SGR mouse reports (mode 1006): a left press is a click on its cell, the
// wheel steps as Right and Left, everything else is nothing; and the
// terminal's device attributes. Reports split anywhere or mixed with keys
// decode the same.
TEST(TerminalReports, MouseAndDeviceAttributesDecode) {
  struct Case {
    std::string bytes;
    std::vector<std::string> keys;
  };
  const std::string right = ExtendedKey(scan::kRight), left = ExtendedKey(scan::kLeft);
  const Case cases[] = {
      {"\x1b[<0;5;7M", {"<click 7,5>"}},
      {"\x1b[<0;5;7M\x1b[<0;5;7m", {"<click 7,5>"}},  // the release is nothing
      {"\x1b[<64;50;3M", {right}},
      {"\x1b[<65;50;3M", {left}},
      {"\x1b[<1;5;7M\x1b[<2;5;7M", {}},                 // middle and right buttons
      {"\x1b[<32;5;7M\x1b[<4;5;7M\x1b[<16;5;7M", {}},  // motion, Shift and Ctrl
      {"\x1b[<0;5M\x1b[<0;1;2;3M\x1b[<;;M\x1b[<0;0;7M", {}},  // malformed
      {"1\x1b[<0;120;200M2", {"1", "<click 200,120>", "2"}},
      // Answers to the device attributes query: whether sixel (4) is listed.
      {"\x1b[?62;4;22c", {"<sixel>"}},
      {"\x1b[?1;2c", {"<no sixel>"}},
      {"\x1b[?64;1;44c", {"<no sixel>"}},
      {"\x1b[?4c\x1b[?;4c\x1b[?62;:4c", {"<no sixel>"}},  // the class is not an attribute; malformed
      // Answers to a kitty graphics query, ended by ST or BEL; other
      // program commands are nothing, and a hand-typed Esc _ is two keys.
      {"\x1b_Gi=31;OK\x1b\\", {"<kitty ok>"}},
      {"\x1b_Gi=31;ENOTSUPPORTED:no such thing\x1b\\x", {"<kitty error>", "x"}},
      {"\x1b_Gi=31;OK\a\x1b[?62;4c", {"<kitty ok>", "<sixel>"}},
      {"\x1b_something else\x1b\\1", {"1"}},
      {"\x1b_", {std::string(1, console::kEscKey), "_"}},
  };
  for (const Case& c : cases) {
    for (std::size_t split = 0; split <= c.bytes.size(); ++split) {
      KeyDecoder decoder("xterm-256color");
      std::vector<DecodedKey> decoded = decoder.Feed(c.bytes.substr(0, split));
      for (DecodedKey& key : decoder.Feed(c.bytes.substr(split))) decoded.push_back(key);
      for (DecodedKey& key : decoder.Flush()) decoded.push_back(key);
      EXPECT_EQ(KeysOf(decoded), c.keys) << Printable(c.bytes) << " split at " << split;
    }
  }
}

}  // namespace
}  // namespace mirqa::platform::terminal
