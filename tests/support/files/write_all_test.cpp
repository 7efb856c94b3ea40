#include "support/files/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <csignal>
#include <thread>

#include "support/files/file_descriptor.h"

namespace mirqa::support {
namespace {

struct Pipe {
  Pipe() {
    int ends[2];
    EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    reader = FileDescriptor(ends[0]);
    writer = FileDescriptor(ends[1]);
  }
  std::string ReadAll() {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(reader.get(), buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    return text;
  }
  FileDescriptor reader, writer;
};

// More than a pipe holds at once, so the write goes out in pieces.
const std::string kLarge = [] {
  std::string text;
  for (int i = 0; text.size() < (1u << 20); ++i) text += std::to_string(i) + ",";
  return text;
}();

TEST(WriteAll, SendsEveryByteThroughShortWrites) {
  Pipe pipe;
  std::string received;
  std::thread reading([&] { received = pipe.ReadAll(); });
  EXPECT_TRUE(WriteAll(pipe.writer.get(), kLarge));
  pipe.writer.Close();
  reading.join();
  EXPECT_EQ(received, kLarge);
}

TEST(WriteAll, ANonBlockingDescriptorWaitsForRoomOrGivesUp) {
  Pipe pipe;
  ASSERT_EQ(::fcntl(pipe.writer.get(), F_SETFL, O_NONBLOCK), 0);
  int waits = 0;
  std::string received;
  // Each wait drains what the pipe holds, as a reader would.
  const auto drain = [&] {
    ++waits;
    char buffer[65536];
    const ssize_t got = ::read(pipe.reader.get(), buffer, sizeof buffer);
    if (got > 0) received.append(buffer, got);
    return got > 0;
  };
  EXPECT_TRUE(WriteAll(pipe.writer.get(), kLarge, drain));
  pipe.writer.Close();
  received += pipe.ReadAll();
  EXPECT_EQ(received, kLarge);
  EXPECT_GT(waits, 0);

  Pipe full;
  ASSERT_EQ(::fcntl(full.writer.get(), F_SETFL, O_NONBLOCK), 0);
  EXPECT_FALSE(WriteAll(full.writer.get(), kLarge, [] { return false; }));
  EXPECT_EQ(errno, EAGAIN);
}

TEST(WriteAll, AFailedWriteSaysWhy) {
  FileDescriptor full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
  ASSERT_TRUE(full.valid());
  EXPECT_FALSE(WriteAll(full.get(), "x"));
  EXPECT_EQ(errno, ENOSPC);

  Pipe closed;
  closed.reader.Close();
  const auto previous = ::signal(SIGPIPE, SIG_IGN);
  EXPECT_FALSE(WriteAll(closed.writer.get(), "x"));
  EXPECT_EQ(errno, EPIPE);
  ::signal(SIGPIPE, previous);
}

}  // namespace
}  // namespace mirqa::support
