/*
 * Runs shell commands and child programs for the presentation tests and reads back what they
 * produce. A test typically makes a temporary directory, starts a child in it with its output sent
 * to a file, then polls that file or waits for the exit status. The child is reaped in one place,
 * Running(), which Wait() polls and which also keeps the status. The text helpers split and decode
 * captured screens so that they can be compared by character.
 */
#include "platform/presentation_harness.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace mirqa::testing {

// Only standard output is captured, so a command that wants its errors too adds 2>&1. The status
// is the raw one from pclose: 0 means success, but an exit code of 1 arrives as 256.
std::string RunCommand(const std::string& command, int* status) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("popen failed: " + command);
  std::string out;
  char buffer[4096];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, count);
  const int result = ::pclose(pipe);
  if (status) *status = result;
  return out;
}

std::string Quoted(const std::string& text) {
  std::string out = "'";
  // A quote cannot be escaped inside single quotes, so it closes them, adds an escaped quote and
  // opens them again: it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

bool HaveTool(const std::string& name) {
  int status = 0;
  RunCommand("command -v " + Quoted(name) + " >/dev/null 2>&1", &status);
  return status == 0;
}

TempDir::TempDir(const std::string& prefix) {
  std::string pattern = (std::filesystem::path(::testing::TempDir()) / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so the pattern then holds the real path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// A file that cannot be opened reads as empty text, which lets callers poll for one that is yet to
// be written.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void SleepMilliseconds(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

long CpuMilliseconds(pid_t pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  // The command name in parentheses may hold blanks: count fields after it.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  // Skips the parenthesis and the blank after it, so the first field read is number 3.
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  // Fields 3.. follow the name; utime and stime are fields 14 and 15.
  for (int index = 3; index <= 15 && fields >> field; ++index) {
    if (index == 14) utime = std::stol(field);
    if (index == 15) stime = std::stol(field);
  }
  return (utime + stime) * 1000 / ::sysconf(_SC_CLK_TCK);
}

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                           const std::filesystem::path& directory, const std::filesystem::path& output, int extraFd) {
  // Everything the child needs is prepared before fork.
  std::vector<std::string> args = arguments;
  // These pointers refer into the strings of args, which must not change or move until the exec.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    // An inherited variable given anew is dropped, as a name listed twice would leave it open
    // which value the child sees.
    for (const std::string& added : environment) replaced |= added.substr(0, added.find('=')) == name;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // _exit leaves without flushing the stdio buffers copied from the parent, which would
    // otherwise be written twice. 127 is the shell's status for a command that could not be run.
    if (::chdir(directory.c_str()) != 0) ::_exit(127);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      ::dup2(out, 1);
      ::dup2(out, 2);
    }
    const int nul = ::open("/dev/null", O_RDONLY);
    if (nul >= 0) ::dup2(nul, 0);
    // The child finds this descriptor as number 3 whatever its number here; a negative value
    // passes none.
    if (extraFd >= 0) ::dup2(extraFd, 3);
    ::execvpe(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
}

ChildProcess::~ChildProcess() {
  // Killing is followed by a wait, so that no zombie stays behind.
  if (Running()) {
    Signal(SIGKILL);
    Wait(std::chrono::seconds(5));
  }
}

bool ChildProcess::Running() {
  // Once reaped, the pid may belong to another process, so it is not asked about again.
  if (reaped_ || pid_ <= 1) return false;
  if (::waitpid(pid_, &status_, WNOHANG) == pid_) reaped_ = true;
  return !reaped_;
}

// Gives nothing on a timeout, the exit code after a normal exit, and -1 when a signal ended the
// child.
std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
  if (!WaitUntil([&] { return !Running(); }, timeout)) return std::nullopt;
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

// Only ever this child: a pid of 0 or -1 would reach the whole process group
// or every process of the user.
void ChildProcess::Signal(int signalNumber) const {
  if (pid_ > 1 && !reaped_) ::kill(pid_, signalNumber);
}

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length and the continuation bytes add six bits each: E2 A0 81 gives
    // 2, then 0xA0, then U+2801.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out += c;
    i += length;
  }
  return out;
}

// A final newline adds no empty line, but blank lines in between are kept, so indices match screen
// rows.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace mirqa::testing
