// terminfo is opened when a terminal is looked up, not linked: key scripts
// and subcommands start without it, and terminals still read their entries.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/terminfo_strings.h"
#include "platform/presentation_harness.h"

namespace mirqa::testing {
namespace {

using platform::terminal::TerminfoNumber;
using platform::terminal::TerminfoStrings;

TEST(TerminfoLoading, TheProgramIsNotLinkedWithTerminfoYetReadsEntries) {
  int status = -1;
  const std::string libraries = RunCommand("ldd " + Quoted(MIRQA_BINARY) + " 2>&1", &status);
  ASSERT_EQ(status, 0) << libraries;
  EXPECT_EQ(libraries.find("libtinfo"), std::string::npos) << libraries;

  EXPECT_EQ(TerminfoStrings("xterm", {"kcuu1", "kf1", "nosuchcap"}),
            (std::vector<std::string>{"\x1bOA", "\x1bOP", ""}));
  EXPECT_EQ(TerminfoNumber("xterm-256color", "colors"), 256);
  EXPECT_EQ(TerminfoNumber("vt100", "colors"), -1);
  EXPECT_EQ(TerminfoNumber("no-such-terminal", "colors"), -2);
  EXPECT_EQ(TerminfoStrings("no-such-terminal", {"kcuu1"}), std::vector<std::string>{""});
}

}  // namespace
}  // namespace mirqa::testing
