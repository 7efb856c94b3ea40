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

}  // namespace
}  // namespace mirqa::app::cli::testing
