// One run of a program, measured from outside: the time from starting it
// to the moment it begins to exit, and the peak resident memory of its own
// address space (VmHWM, read at that moment). The program runs traced, but
// stops only twice: once after exec and once as it exits, so neither figure
// includes this launcher or the interpreter that starts it.
//
// usage: mirqa_bench_process [--stdin FILE] -- PROGRAM [ARGS...]
// prints: seconds=S peak_kib=N status=C
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

long PeakKib(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/status";
  FILE* status = std::fopen(path.c_str(), "r");
  if (!status) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
  }
  std::fclose(status);
  return kib;
}

[[noreturn]] void Fail(const char* what) {
  std::perror(what);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  const char* input = nullptr;
  int first = 1;
  for (; first < argc; ++first) {
    if (std::strcmp(argv[first], "--stdin") == 0 && first + 1 < argc) {
      input = argv[++first];
    } else if (std::strcmp(argv[first], "--") == 0) {
      ++first;
      break;
    }
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: mirqa_bench_process [--stdin FILE] -- PROGRAM [ARGS...]\n");
    return 2;
  }
  std::vector<char*> args(argv + first, argv + argc);
  args.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) Fail("fork");
  if (child == 0) {
    if (input) {
      const int fd = open(input, O_RDONLY);
      if (fd < 0 || dup2(fd, 0) < 0) _exit(126);
      close(fd);
    }
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(125);
    execv(args[0], args.data());
    _exit(127);
  }

  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
    std::fprintf(stderr, "mirqa_bench_process: the program did not start under trace\n");
    return 2;
  }
  ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL));
  ptrace(PTRACE_CONT, child, nullptr, nullptr);

  double seconds = -1;
  long peak = -1;
  for (;;) {
    if (waitpid(child, &status, 0) != child) Fail("waitpid");
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (!WIFSTOPPED(status)) continue;
    if ((status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      peak = PeakKib(child);
      ptrace(PTRACE_CONT, child, nullptr, nullptr);
    } else {
      // Any other stop is a signal for the program: pass it on.
      ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(static_cast<long>(WSTOPSIG(status))));
    }
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("seconds=%.9f peak_kib=%ld status=%d\n", seconds, peak, code);
  return 0;
}
