#include "app/cli/cli_runner.h"

#include <stdlib.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <sstream>

#include "app/cli/command_line.h"

namespace mirqa::app::cli::testing {

CliRun RunCli(const std::vector<std::string>& arguments, const std::string& dataFile) {
  CLI::App app;
  DescribeProgram(app, "mirqa test");
  const Subcommands subcommands(app);
  std::ostringstream out;
  std::ostringstream err;
  const Context context{out, err, dataFile};
  CliRun run;
  run.status = ParseAndRun(app, subcommands, arguments, context).value_or(-1);
  run.out = out.str();
  run.err = err.str();
  return run;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mirqa-cli-XXXXXX").string();
  dir_ = ::mkdtemp(pattern.data());
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(dir_ / name, std::ios::binary) << bytes;
}

std::string TempFolder::Read(const std::string& name) const {
  std::ifstream in(dir_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace mirqa::app::cli::testing
