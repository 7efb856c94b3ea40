// Helpers for driving the real program in a terminal multiplexer or on a
// virtual X display: shell commands, temporary directories, waiting, and
// the CPU time a process has used.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mirqa::testing {

// Standard output of a /bin/sh command (standard error is left alone).
std::string RunCommand(const std::string& command, int* status = nullptr);

// The text as one single-quoted shell word.
std::string Quoted(const std::string& text);

bool HaveTool(const std::string& name);

// A fresh directory under the test temporary directory, removed by the
// destructor.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path);

void SleepMilliseconds(int milliseconds);

// Polls condition every few milliseconds until it holds or timeout passes.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(15)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    SleepMilliseconds(50);
  }
}
// User plus system CPU time of a running process, from /proc; -1 when gone.
long CpuMilliseconds(pid_t pid);

// A program started in the background, killed and reaped by the destructor
// if it is still running.
class ChildProcess {
 public:
  // environment: NAME=value entries added to (or replacing) the test's own.
  // extraFd: a descriptor the child keeps as descriptor 3 (-1: none).
  ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
               const std::filesystem::path& directory, const std::filesystem::path& output, int extraFd = -1);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  bool Running();
  // The exit status, -1 for death by a signal, nullopt when still running
  // after timeout.
  std::optional<int> Wait(std::chrono::milliseconds timeout = std::chrono::seconds(15));
  // Sends a signal to this process only.
  void Signal(int signalNumber) const;

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
};

// Text split into UTF-8 characters, so screens can be compared cell by cell.
std::u32string DecodeUtf8(const std::string& text);
std::vector<std::string> Lines(const std::string& text);

}  // namespace mirqa::testing
