#include "support/files/output_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace mirqa::support {
namespace {

namespace fs = std::filesystem;

class OutputFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "mirqa-output-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { fs::remove_all(directory_); }

  std::string Path(const std::string& name) const { return (directory_ / name).string(); }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  static mode_t Mode(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode;
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory_)) names.insert(entry.path().filename().string());
    return names;
  }

  fs::path directory_;
};

TEST_F(OutputFile, ANewFileTakesTheUmaskAndAReplacedOneKeepsItsMode) {
  const mode_t mask = ::umask(022);
  const std::string path = Path("out.txt");
  EXPECT_FALSE(WriteOutputFile(path, "first"));
  EXPECT_EQ(Contents(path), "first");
  EXPECT_EQ(Mode(path) & 07777, 0644u);

  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  EXPECT_FALSE(WriteOutputFile(path, "second"));
  EXPECT_EQ(Contents(path), "second");
  EXPECT_EQ(Mode(path) & 07777, 0600u);
  EXPECT_EQ(Names(), std::set<std::string>{"out.txt"});
  ::umask(mask);
}

TEST_F(OutputFile, AFailedWriteLeavesThePreviousFileAndNoTemporary) {
  const std::string path = Path("out.txt");
  ASSERT_FALSE(WriteOutputFile(path, "previous"));

  EXPECT_EQ(WriteOutputFile(Path("missing/out.txt"), "x"), std::errc::no_such_file_or_directory);

  // Half way through: a file size limit of 4 bytes.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = saved;
  tiny.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
  const std::error_code error = WriteOutputFile(path, "much longer than four bytes");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(error, std::errc::file_too_large);
  EXPECT_EQ(Contents(path), "previous");
  EXPECT_EQ(Names(), std::set<std::string>{"out.txt"});
}

}  // namespace
}  // namespace mirqa::support
