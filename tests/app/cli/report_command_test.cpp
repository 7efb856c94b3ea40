// mirqa report: the screens' printer reports as UTF-8 text.
#include <gtest/gtest.h>

#include <sstream>

#include "app/cli/cli_runner.h"

namespace mirqa::app::cli::testing {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ReportCommand, LineReportOfTheQuarterWave) {
  const CliRun run = RunCli({"report", "line", "--zo", "50", "--s", "0.25", "--rs", "25", "--xs", "-25", "--f",
                             "145", "--vf", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[0], std::string(79, '-'));
  EXPECT_EQ(lines[4], "         Zo =  50.00 ohm      vf = 1.000 ");
  EXPECT_EQ(lines[5], "         sl = 0.2500 * lambda; at  145.00 MHz  s = 517.24 mm =  20.364 inches");
  // Gamma and Phi of code page 437 in UTF-8.
  EXPECT_EQ(lines[10], "                              Q1 =  1.00       \u0393 = 0.447  \u03A61 = 243.44 deg");
  EXPECT_EQ(lines[14], "        X2s =  50.00 ohm       at  145.00 MHz     -21.95 pF   54.88 nH");
  EXPECT_EQ(run.out.find('\r'), std::string::npos);
}

TEST(ReportCommand, MicrostripReportOfTheFirstWidthInEitherUnit) {
  const std::vector<std::string> expected = {
      "         Zo =  49.78 ohm      Er =  4.50       w =  3.00 mm  =  118 mils",
      "         vf =  0.542                           h =  1.60 mm  =   63 mils",
      "                                               t =    30 um  =  1.2 mils"};
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"report", "microstrip", "--w", "3"},
        std::vector<std::string>{"report", "microstrip", "--units", "mils", "--w", "118.11"}}) {
    const CliRun run = RunCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 8u) << run.out;
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 7), expected) << args.back();
  }
  const CliRun outOfRange = RunCli({"report", "microstrip", "--w", "0.01"});
  EXPECT_EQ(outOfRange.status, 1);
  EXPECT_TRUE(outOfRange.out.empty());
  EXPECT_EQ(RunCli({"report"}).status, 2);
}

}  // namespace
}  // namespace mirqa::app::cli::testing
