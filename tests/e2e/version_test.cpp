// --version: the project version, and the commit when built from a checkout.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "mirqa_version.h"

namespace mirqa::testing {
namespace {

std::string CommandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
  }
  return output;
}

TEST(Version, NamesTheProjectVersionAndTheCommitBuiltFrom) {
  const std::string printed = CommandOutput(std::string(MIRQA_BINARY) + " --version");
  const std::string first = "mirqa " MIRQA_VERSION;
  ASSERT_EQ(printed.substr(0, first.size()), first) << printed;

  const std::filesystem::path source(MIRQA_SOURCE_DIR);
  std::string head = CommandOutput("git -C '" + source.string() + "' rev-parse --short=12 HEAD 2>/dev/null");
  if (!std::filesystem::exists(source / ".git") || head.empty()) {
    EXPECT_EQ(printed, first + "\n");
    return;
  }
  head.pop_back();  // the line feed
  // The build regenerates the header, so it names the commit checked out now.
  EXPECT_EQ(printed.find(first + " (git " + head), 0u) << printed;
  EXPECT_EQ(printed.back(), '\n');
}

}  // namespace
}  // namespace mirqa::testing
