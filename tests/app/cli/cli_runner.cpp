#include "app/cli/cli_runner.h"

#include <stdlib.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/cli/command_line.h"

namespace mirqa::app::cli::testing {

namespace {

CliRun Run(const std::vector<std::string>& arguments, const std::string& dataFile, bool withSubcommands) {
  CLI::App app;
  DescribeProgram(app, "mirqa test");
  std::optional<Subcommands> subcommands;
  if (withSubcommands) subcommands.emplace(app);
  std::ostringstream out;
  std::ostringstream err;
  const Context context{out, err, dataFile};
  CliRun run;
  run.status = ParseAndRun(app, subcommands ? &*subcommands : nullptr, arguments, context).value_or(-1);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& arguments, const std::string& dataFile) {
  return Run(arguments, dataFile, true);
}

CliRun RunCliWithoutSubcommands(const std::vector<std::string>& arguments) {
  return Run(arguments, "/nonexistent/mirqa2.dat", false);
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
