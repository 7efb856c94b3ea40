// What the program writes either arrives whole or the run says it did not:
// standard output that fails ends with status 1 and the reason, a reader
// that goes away ends the run at once, and no output may overwrite another
// file of the same run.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace mirqa::testing {
namespace {

namespace fs = std::filesystem;

class OutputFailures : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "mirqa-outputs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs a bash command line in the folder, the program as $M; its status,
  // and standard error in errors_.
  int Shell(const std::string& script) {
    const std::string command = "cd '" + dir_.string() + "' && M='" + MIRQA_BINARY + "' bash -c '" + script +
                                "' </dev/null 2>'" + (dir_ / "errors.txt").string() + "'";
    const int raw = std::system(command.c_str());
    errors_ = Read("errors.txt");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

  fs::path dir_;
  std::string errors_;
};

TEST_F(OutputFailures, AFullStandardOutputEndsWithStatusOneAndTheReason) {
  for (const char* arguments : {"line --no-data-file", "microstrip --no-data-file --format json", "--help",
                                "line --help", "--version"}) {
    SCOPED_TRACE(arguments);
    EXPECT_EQ(Shell(std::string("$M ") + arguments + " >/dev/full"), 1);
    EXPECT_EQ(errors_, "mirqa: standard output: No space left on device\n");
  }
}

TEST_F(OutputFailures, AFileSizeLimitMidSweepEndsWithStatusOne) {
  // 100 blocks of 1 KiB: the sweep's rows run far past it.
  EXPECT_EQ(Shell("ulimit -f 100; $M line --no-data-file --sweep s=0:1:1e-4 --format csv >big.csv"), 1);
  EXPECT_EQ(errors_, "mirqa: standard output: File too large\n");
}

// The reader is head, which leaves after 100 bytes of a million points.
TEST_F(OutputFailures, AReaderThatGoesAwayEndsTheRunAtOnceAndQuietly) {
  Shell("timeout 60 $M line --no-data-file --sweep s=0:1:1e-6 2>program.txt | head -c 100 >/dev/null; "
        "echo ${PIPESTATUS[0]} >status.txt");
  EXPECT_EQ(Read("status.txt"), "1\n");
  EXPECT_EQ(Read("program.txt"), "");
}

TEST_F(OutputFailures, ADumpOverAnotherFileOfTheRunIsAUsageError) {
  const std::string keys = "325{Enter}{F7}";
  const std::string data = "50,0,0,0,145,145,.543,1,4.5,1.6,30,.25,.25,8\r\n";
  Write("keys.txt", keys);
  Write("mirqa2.dat", data);
  EXPECT_EQ(Shell("$M --keys keys.txt --screen-text keys.txt"), 2);
  EXPECT_EQ(errors_, "mirqa: --screen-text keys.txt names the same file as --keys keys.txt\n");
  EXPECT_EQ(Shell("$M --keys keys.txt --screenshot ./mirqa2.dat"), 2);
  EXPECT_EQ(Shell("$M --keys keys.txt --printer out.txt --screen-colours out.txt"), 2);
  EXPECT_EQ(Read("keys.txt"), keys);
  EXPECT_EQ(Read("mirqa2.dat"), data);
  EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
}

}  // namespace
}  // namespace mirqa::testing
