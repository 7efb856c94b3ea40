// mirqa selftest passes on a build whose digits and arithmetic are right.
#include <gtest/gtest.h>

#include "app/cli/cli_runner.h"
#include "app/cli/selftest_command.h"

namespace mirqa::app::cli::testing {
namespace {

TEST(SelftestCommand, EveryCasePassesAndTheTableSaysSo) {
  for (const SelftestCase& c : RunSelftestCases()) EXPECT_TRUE(c.pass) << c.name << ": " << c.expected << " vs " << c.got;
  const CliRun run = RunCli({"selftest"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("case ", 0), 0u);
  EXPECT_NE(run.out.find("32 of 32 cases pass"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace mirqa::app::cli::testing
