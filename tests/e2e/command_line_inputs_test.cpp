// What the line subcommand makes of awkward inputs, run through the real
// program in an empty folder as a user would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/program_runner.h"

namespace mirqa::testing {
namespace {

struct CommandRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs "mirqa <arguments>" in the runner's folder; arguments are given to
// the shell as they stand.
CommandRun RunMirqa(const ProgramRunner& runner, const std::string& arguments) {
  const std::filesystem::path dir = runner.Directory();
  const std::string command = "cd '" + dir.string() + "' && " + std::string(MIRQA_BINARY) + " " + arguments +
                              " </dev/null >stdout.txt 2>stderr.txt";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(dir / "stdout.txt"), ReadAll(dir / "stderr.txt")};
}

void WriteFile(const ProgramRunner& runner, const std::string& name, const std::string& bytes) {
  std::ofstream(runner.Directory() / name, std::ios::binary) << bytes;
}

// The value of a CSV column in the only row.
double Column(const std::string& csv, const std::string& name) {
  std::istringstream lines(csv);
  std::string comment, header, row;
  std::getline(lines, comment);
  std::getline(lines, header);
  std::getline(lines, row);
  std::istringstream names(header), values(row);
  for (std::string key, value; std::getline(names, key, ',') && std::getline(values, value, ',');) {
    if (key.substr(0, key.find('/')) == name) return std::stod(value);
  }
  ADD_FAILURE() << "no column " << name << " in " << header;
  return 0;
}

TEST(LineInputs, AnOpenFromATouchstoneFileIsTurnedByTheLine) {
  ProgramRunner runner;
  // An ideal open, and an impedance far beyond 1.8e19 Zo: both reflect
  // everything, so a tenth of a wavelength turns them to -j68.8 ohm.
  WriteFile(runner, "open.s1p", "# MHz S RI R 50\n435 1 0\n");
  WriteFile(runner, "huge.s1p", "# MHz Z RI R 1\n435 1e25 -1e25\n");
  for (const char* file : {"open.s1p", "huge.s1p"}) {
    const CommandRun run =
        RunMirqa(runner, std::string("line --no-data-file --zo 50 --s 0.1 --f 435 --s1p ") + file + " --format csv");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Column(run.out, "gammaMag"), 1.0) << file;
    EXPECT_NEAR(Column(run.out, "r2s"), 0, 1e-3) << file;
    EXPECT_NEAR(Column(run.out, "x2s"), -68.82, 0.01) << file;
    EXPECT_NEAR(Column(run.out, "returnLossDb"), 0, 1e-6) << file;
  }
}

}  // namespace
}  // namespace mirqa::testing
