#include <gtest/gtest.h>

#include "platform/terminal/title.h"

namespace mirqa::platform::terminal {
namespace {

TEST(TerminalTitle, NoticesBecomeOneSafeTitleSequence) {
  struct Case {
    std::string text;
    Charset charset;
    std::string sequence;
  };
  const Case cases[] = {
      {"line report appended to mirqa.prn", Charset::Utf8, "\x1b]2;line report appended to mirqa.prn\x07"},
      // A printer path holding a bell, an escape or a C1 string terminator
      // cannot end the title and start a sequence of its own.
      {"to a\x07\x1b]2;x\x1b\\b", Charset::Utf8, "\x1b]2;to a??]2;x?\\b\x07"},
      {"to \xc2\x9c" "b", Charset::Utf8, "\x1b]2;to ?b\x07"},
      {"to caf\xc3\xa9", Charset::Utf8, "\x1b]2;to caf\xc3\xa9\x07"},
      {"to caf\xc3\xa9", Charset::Ascii, "\x1b]2;to caf??\x07"},
  };
  for (const Case& c : cases) EXPECT_EQ(TitleSequence(c.text, c.charset), c.sequence) << c.text;
}

}  // namespace
}  // namespace mirqa::platform::terminal
