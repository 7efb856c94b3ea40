// The files the line subcommand writes (--out-s1p, --svg): whole or not at
// all, in place where the path is not a regular file, never over one of
// the run's other files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/cli/cli_runner.h"

namespace mirqa::app::cli::testing {
namespace {

const std::vector<std::string> kLine = {"line", "--no-data-file", "--zo", "50", "--s", "0.1", "--f", "435"};

std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

mode_t Mode(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

TEST(OutputFiles, AReplacedFileKeepsItsMode) {
  for (const char* option : {"--out-s1p", "--svg"}) {
    SCOPED_TRACE(option);
    TempFolder folder;
    folder.Write("out", "old");
    ASSERT_EQ(::chmod(folder.Path("out").c_str(), 0600), 0);
    const CliRun run = RunCli(With(kLine, {option, folder.Path("out")}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(folder.Read("out"), "old");
    EXPECT_EQ(Mode(folder.Path("out")), 0600u);
  }
}

// Found before anything is computed or written: the measurement is not
// overwritten by the chart.
TEST(OutputFiles, TwoFilesOfTheRunThatAreOneAreAUsageError) {
  TempFolder folder;
  const std::string measurement = "# MHz S RI R 50\n435 0.2 0.1\n";
  folder.Write("ok.s1p", measurement);
  folder.Write("mirqa2.dat", "50,0,0,0,145,145,.543,1,4.5,1.6,30,.25,.25,8\r\n");
  const std::string ok = folder.Path("ok.s1p");
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"--s1p", ok, "--svg", ok}, "--svg"},
      {{"--s1p", ok, "--out-s1p", ok}, "--out-s1p"},
      {{"--out-s1p", folder.Path("new.s1p"), "--svg", folder.Path("new.s1p")}, "--svg"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(With(kLine, c.arguments));
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.err.rfind(std::string("mirqa: ") + c.message, 0), 0u) << run.err;
    EXPECT_NE(run.err.find("names the same file as"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(folder.Read("ok.s1p"), measurement);
  EXPECT_FALSE(std::filesystem::exists(folder.Path("new.s1p")));

  const std::vector<std::string> overData = {"line", "--svg", folder.Path("mirqa2.dat")};
  EXPECT_EQ(RunCli(overData, folder.Path("mirqa2.dat")).status, 2);
}

}  // namespace
}  // namespace mirqa::app::cli::testing
