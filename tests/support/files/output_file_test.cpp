#include "support/files/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <string>
#include <thread>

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

TEST_F(OutputFile, AFifoWithAReaderGetsTheBytesInPlace) {
  const std::string path = Path("pipe");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  auto reading = std::async(std::launch::async, [&] { return Contents(path); });
  EXPECT_FALSE(WriteOutputFile(path, "through the pipe"));
  ASSERT_EQ(reading.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(reading.get(), "through the pipe");
  EXPECT_TRUE(S_ISFIFO(Mode(path)));
  EXPECT_EQ(Names(), std::set<std::string>{"pipe"});

  // A pipe reached the way /dev/stdout reaches one.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  EXPECT_FALSE(WriteOutputFile("/proc/self/fd/" + std::to_string(ends[1]), "through the link"));
  ::close(ends[1]);
  char received[32] = {};
  EXPECT_EQ(::read(ends[0], received, sizeof received - 1), 16);
  EXPECT_STREQ(received, "through the link");
  ::close(ends[0]);
}

// A terminal stands for every character device: written, never replaced.
TEST_F(OutputFile, ACharacterDeviceIsWrittenAndStaysADevice) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string device = ::ptsname(master);
  // Raw, so the bytes arrive as written.
  const int slave = ::open(device.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  termios mode{};
  ASSERT_EQ(::tcgetattr(slave, &mode), 0);
  ::cfmakeraw(&mode);
  ASSERT_EQ(::tcsetattr(slave, TCSANOW, &mode), 0);

  EXPECT_FALSE(WriteOutputFile(device, "to the device"));
  EXPECT_TRUE(S_ISCHR(Mode(device)));
  char received[32] = {};
  ssize_t got = 0;
  for (int tries = 0; tries < 100 && got < 13; ++tries) {
    const ssize_t more = ::read(master, received + got, sizeof received - 1 - got);
    if (more > 0) got += more;
  }
  EXPECT_STREQ(received, "to the device");
  ::close(slave);
  ::close(master);
}

TEST_F(OutputFile, ALinkIsFollowedAndItsTargetReplaced) {
  fs::create_directory(directory_ / "real");
  const std::string target = Path("real/data.txt");
  {
    std::ofstream(target) << "old";
  }
  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
  fs::create_symlink("real/data.txt", directory_ / "link");
  fs::create_symlink("link", directory_ / "link-to-link");
  EXPECT_FALSE(WriteOutputFile(Path("link-to-link"), "new"));
  EXPECT_TRUE(fs::is_symlink(directory_ / "link-to-link"));
  EXPECT_TRUE(fs::is_symlink(directory_ / "link"));
  EXPECT_EQ(Contents(target), "new");
  EXPECT_EQ(Mode(target) & 07777, 0600u);
  EXPECT_EQ(fs::directory_iterator(directory_ / "real")->path().filename(), "data.txt");

  // A link to nothing yet makes the file it names.
  fs::create_symlink("real/later.txt", directory_ / "dangling");
  EXPECT_FALSE(WriteOutputFile(Path("dangling"), "made"));
  EXPECT_TRUE(fs::is_symlink(directory_ / "dangling"));
  EXPECT_EQ(Contents(Path("real/later.txt")), "made");

  fs::create_symlink("loop", directory_ / "loop");
  EXPECT_EQ(WriteOutputFile(Path("loop"), "x"), std::errc::too_many_symbolic_link_levels);
}

// A signal that ends the program while the file is being written takes the
// temporary file with it; the previous file stays whole.
TEST_F(OutputFile, ASignalThatEndsTheRunLeavesNoTemporary) {
  // Large enough that the write is still going when the signal comes.
  constexpr std::size_t kSize = 256u << 20;
  void* block = ::mmap(nullptr, kSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(block, MAP_FAILED);
  const std::string_view bytes(static_cast<const char*>(block), kSize);
  const std::string path = Path("out.bin");
  for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signalNumber);
    {
      std::ofstream(path) << "previous";
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      _exit(WriteOutputFile(path, bytes) ? 1 : 0);
    }
    const std::string temporary = path + ".tmp" + std::to_string(child);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(temporary) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ::kill(child, signalNumber);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write was over before the signal came";
    EXPECT_EQ(WTERMSIG(status), signalNumber);
    EXPECT_EQ(Names(), std::set<std::string>{"out.bin"});
    EXPECT_EQ(Contents(path), "previous");
  }
  ::munmap(block, kSize);
}

}  // namespace
}  // namespace mirqa::support
