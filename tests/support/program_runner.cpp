#include "support/program_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace mirqa::testing {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string LineOf(const std::string& text, int row) {
  std::istringstream in(text);
  std::string line;
  for (int r = 1; std::getline(in, line); ++r) {
    if (r == row) return line;
  }
  return {};
}

}  // namespace

std::string Padded(const std::string& text) {
  std::size_t characters = 0;
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
  return text + std::string(characters < 80 ? 80 - characters : 0, ' ');
}

std::string Slice(const std::string& row, int first, int last) {
  std::string out;
  int column = 0;
  for (std::size_t i = 0; i < row.size();) {
    const unsigned char c = static_cast<unsigned char>(row[i]);
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    ++column;
    if (column >= first && column <= last) out += row.substr(i, length);
    i += length;
  }
  return out;
}

std::string RunResult::Row(int row) const { return LineOf(screenText, row); }
std::string RunResult::ColourRow(int row) const { return LineOf(screenColours, row); }

ProgramRunner::ProgramRunner() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mirqa-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  workDir_ = dir_;
}

ProgramRunner::~ProgramRunner() {
  std::error_code ignored;
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(dir_, ignored);
}

void ProgramRunner::WriteDataFile(const std::string& bytes) const {
  std::ofstream(workDir_ / "mirqa2.dat", std::ios::binary | std::ios::trunc) << bytes;
}

void ProgramRunner::RemoveDataFile() const { std::filesystem::remove(workDir_ / "mirqa2.dat"); }

RunResult ProgramRunner::Run(const std::string& keyScript, const std::vector<std::string>& extraArguments,
                             const std::string& printerPath) const {
  const auto keys = dir_ / "keys.txt";
  const auto text = dir_ / "screen.txt";
  const auto colours = dir_ / "colours.txt";
  const auto errors = dir_ / "stderr.txt";
  const auto printer = printerPath.empty() ? (dir_ / "printer.prn") : std::filesystem::path(printerPath);
  std::ofstream(keys, std::ios::binary | std::ios::trunc) << keyScript;
  std::filesystem::remove(text);
  std::filesystem::remove(colours);
  if (printerPath.empty()) std::filesystem::remove(printer);

  std::vector<std::string> args = wrapper_;
  const std::vector<std::string> program = {MIRQA_BINARY, "--keys", keys.string(), "--screen-text", text.string(),
                                   "--screen-colours", colours.string(), "--printer", printer.string()};
  args.insert(args.end(), program.begin(), program.end());
  args.insert(args.end(), extraArguments.begin(), extraArguments.end());

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (::chdir(workDir_.c_str()) != 0) ::_exit(127);
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) ::dup2(err, 2);
    const int nul = ::open("/dev/null", O_RDONLY);
    if (nul >= 0) ::dup2(nul, 0);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  // A run that hangs is a failure, not a stuck test suite.
  int wstatus = 0;
  struct rusage usage {};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (::wait4(pid, &wstatus, WNOHANG, &usage) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::wait4(pid, &wstatus, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  RunResult result;
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  result.peakKilobytes = usage.ru_maxrss;
  result.screenText = ReadFile(text);
  result.screenColours = ReadFile(colours);
  result.errors = ReadFile(errors);
  if (std::filesystem::exists(printer) && std::filesystem::is_regular_file(printer)) result.printer = ReadFile(printer);
  if (std::filesystem::is_regular_file(workDir_ / "mirqa2.dat")) result.dataFile = ReadFile(workDir_ / "mirqa2.dat");
  return result;
}

}  // namespace mirqa::testing
