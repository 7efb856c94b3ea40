// How the command line decides whether the subcommands take part in the parse.
#include "app/cli/command_line.h"

#include <gtest/gtest.h>

#include "app/cli/cli_runner.h"

namespace mirqa::app::cli {
namespace {

using testing::CliRun;
using testing::RunCli;
using testing::RunCliWithoutSubcommands;

TEST(CommandLine, SubcommandsTakePartWhenAnArgumentNamesOneOrAsksForHelp) {
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{}, false},
      {{"--keys", "k.txt", "--screen-text", "t"}, false},
      {{"--version"}, false},
      {{"--bogus", "value"}, false},
      {{"lines"}, false},
      {{"line"}, true},
      {{"--keys", "k.txt", "selftest"}, true},
      {{"report", "line"}, true},
      {{"--keys", "line"}, true},  // a path named like a subcommand: parsed the long way, with the same result
      {{"--help"}, true},
      {{"--help-all"}, true},
      {{"-h"}, true},
      {{"-wh"}, true},
  };
  for (const auto& [arguments, expected] : cases) {
    EXPECT_EQ(MayUseSubcommands(arguments), expected) << (arguments.empty() ? "(none)" : arguments[0]);
  }
}

TEST(CommandLine, WithoutSubcommandsTheSameArgumentsGiveTheSameAnswer) {
  const std::vector<std::string> cases[] = {
      {}, {"--version"}, {"--bogus"}, {"-x"}, {"--zo", "50"}, {"extra", "words"}, {"lines"}, {"--", "x"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    ASSERT_FALSE(MayUseSubcommands(arguments));
    const CliRun full = RunCli(arguments);
    const CliRun light = RunCliWithoutSubcommands(arguments);
    const std::string label = arguments.empty() ? "(none)" : arguments[0];
    EXPECT_EQ(light.status, full.status) << label;
    EXPECT_EQ(light.out, full.out) << label;
    EXPECT_EQ(light.err, full.err) << label;
  }
}

}  // namespace
}  // namespace mirqa::app::cli
