// The printer device: a pipe whose reader stops taking data times out
// instead of hanging, and a terminating signal cuts the wait short.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/devices.h"
#include "platform/presentation_harness.h"

namespace mirqa::platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A FIFO with a reader that holds it open and never reads.
class StalledFifo {
 public:
  StalledFifo() : path_((dir_.Path() / "printer").string()) {
    if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
    reader_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader_ < 0) throw std::runtime_error("cannot open the FIFO's reading end");
  }
  ~StalledFifo() { ::close(reader_); }
  const std::string& Path() const { return path_; }

 private:
  testing::TempDir dir_{"mirqa-printer"};
  std::string path_;
  int reader_ = -1;
};

// More than any pipe buffer holds.
const std::string kReport(1 << 20, 'x');

TEST(PrinterDevice, AReaderThatStopsReadingIsADeviceTimeoutAfterTheWait) {
  StalledFifo fifo;
  FilePrinter printer(fifo.Path(), 300ms);
  const auto start = Clock::now();
  try {
    printer.Send(kReport);
    FAIL() << "the write did not fail";
  } catch (const console::DeviceError& error) {
    EXPECT_STREQ(error.what(), "Device timeout");
  }
  const auto waited = Clock::now() - start;
  EXPECT_GE(waited, 300ms);
  EXPECT_LT(waited, 2s);
}

// A path that cannot be opened at all is an access error; a device that is
// there but has nobody on it (a FIFO without a reader) does not answer.
TEST(PrinterDevice, WhatAnOpenThatFailsIsCalled) {
  testing::TempDir dir{"mirqa-printer"};
  const std::string fifo = (dir.Path() / "no-reader").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* failure;
  } cases[] = {
      {(dir.Path() / "missing" / "printer.prn").string(), "Path/File access error"},
      {dir.Path().string(), "Path/File access error"},  // a directory
      {fifo, "Device timeout"},
  };
  for (const auto& c : cases) {
    FilePrinter printer(c.path, 300ms);
    try {
      printer.Send("x");
      ADD_FAILURE() << c.path << ": the send did not fail";
    } catch (const console::DeviceError& error) {
      EXPECT_STREQ(error.what(), c.failure) << c.path;
    }
  }
}

TEST(PrinterDevice, ATerminatingSignalEndsTheSessionWhileAWriteWaits) {
  StalledFifo fifo;
  struct sigaction ask {}, previous{};
  ask.sa_handler = [](int) { RequestSessionEnd(); };
  sigemptyset(&ask.sa_mask);
  ask.sa_flags = SA_RESTART;  // as the terminal presentation installs it
  ASSERT_EQ(::sigaction(SIGTERM, &ask, &previous), 0);
  ClearSessionEndRequest();

  const pthread_t writer = ::pthread_self();
  std::thread signaller([writer] {
    std::this_thread::sleep_for(200ms);
    ::pthread_kill(writer, SIGTERM);
  });
  FilePrinter printer(fifo.Path(), 30s);
  const auto start = Clock::now();
  bool saves = false;
  try {
    printer.Send(kReport);
  } catch (const console::SessionEnd& end) {
    saves = end.saveInputs;
  }
  const auto waited = Clock::now() - start;
  signaller.join();
  ::sigaction(SIGTERM, &previous, nullptr);
  ClearSessionEndRequest();
  EXPECT_TRUE(saves) << "the session ends as F7 does";
  EXPECT_LT(waited, 2s);
}

}  // namespace
}  // namespace mirqa::platform
