// Physical inputs outside their range are usage errors on the command line,
// whichever subcommand takes them; the values at the edge of a range pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/cli_runner.h"

namespace mirqa::app::cli::testing {
namespace {

struct RangeCase {
  std::vector<std::string> arguments;
  std::string message;  // empty: taken
};

TEST(InputRanges, ValuesOutsideThePhysicalRangeNameTheOption) {
  const RangeCase cases[] = {
      {{"line", "--vf", "3"}, "--vf '3': vf must be above 0 and at most 1"},
      {{"line", "--vf", "0"}, "--vf '0': vf must be above 0 and at most 1"},
      {{"line", "--rs", "-25"}, "--rs '-25': Rs must be 0 or more"},
      {{"line", "--zo", "-50"}, "--zo '-50': Zo must be above 0"},
      {{"line", "--f", "0"}, "--f '0': f must be above 0"},
      {{"line", "--sweep", "vf=0.5:1.5:0.5"}, "--sweep 'vf=0.5:1.5:0.5': vf must be above 0 and at most 1"},
      {{"report", "line", "--rs", "-1"}, "--rs '-1'"},
      {{"microstrip", "--er", "-3"}, "--er '-3': Er must be 1 or more"},
      {{"microstrip", "--er", "0.99"}, "--er '0.99'"},
      {{"microstrip", "--h", "0"}, "--h '0': h must be above 0"},
      {{"microstrip", "--w", "-1mm"}, "--w '-1mm': w must be above 0"},
      {{"microstrip", "--units", "mils", "--t", "-1"}, "--t '-1': t must be 0 or more"},
      {{"synth", "--zo", "0"}, "--zo '0': Zo must be above 0"},
      {{"synth", "--zo", "50", "--er", "0"}, "--er '0'"},
      {{"report", "microstrip", "--h", "-1.6"}, "--h '-1.6'"},
      // The edges themselves are physical.
      {{"line", "--vf", "1", "--rs", "0"}, ""},
      {{"microstrip", "--er", "1", "--t", "0"}, ""},
  };
  for (const RangeCase& c : cases) {
    const CliRun run = RunCli(c.arguments);
    const std::string& last = c.arguments.back();
    if (c.message.empty()) {
      EXPECT_EQ(run.status, 0) << last << ": " << run.err;
      continue;
    }
    EXPECT_EQ(run.status, 2) << last;
    EXPECT_EQ(run.err.rfind("mirqa: " + c.message, 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_TRUE(run.out.empty()) << last;
  }
}

}  // namespace
}  // namespace mirqa::app::cli::testing
