// mirqa match with any arguments (NUL-separated in the input, after
// "match"): a usage error (2) or a network that cannot exist (1) is one line
// on standard error (unless what it quotes holds a line feed) and nothing on
// standard output; a run that is done (0) writes output, and its JSON reads
// back with every number finite or null.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/command_line.h"

namespace {

std::vector<std::string> Arguments(std::string_view input) {
  std::vector<std::string> arguments = {"match"};
  while (true) {
    const std::size_t end = input.find('\0');
    arguments.emplace_back(input.substr(0, end));
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  // No files are written: --svg and its value are left out.
  for (auto it = arguments.begin(); it != arguments.end();) {
    if (it->starts_with("--svg")) {
      const bool valueFollows = *it == "--svg" && it + 1 != arguments.end();
      it = arguments.erase(it, it + (valueFollows ? 2 : 1));
    } else {
      ++it;
    }
  }
  return arguments;
}

void CheckNumbers(const nlohmann::json& json) {
  if (json.is_number_float() && !std::isfinite(json.get<double>())) std::abort();
  if (json.is_structured()) {
    for (const auto& item : json) CheckNumbers(item);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 1024));
  const std::vector<std::string> arguments = Arguments(input);
  CLI::App app;
  mirqa::app::cli::DescribeProgram(app, "mirqa fuzz");
  const mirqa::app::cli::Subcommands subcommands(app);
  std::ostringstream out;
  std::ostringstream err;
  const mirqa::app::cli::Context context{out, err, "/nonexistent/mirqa2.dat"};
  const int status = mirqa::app::cli::ParseAndRun(app, &subcommands, arguments, context).value_or(-1);
  const std::string error = err.str();
  const bool help = std::find(arguments.begin(), arguments.end(), "--help") != arguments.end() ||
                    std::find(arguments.begin(), arguments.end(), "-h") != arguments.end();
  // A message quotes what was typed, line feeds and all.
  const bool typedLines = std::any_of(arguments.begin(), arguments.end(),
                                      [](const std::string& a) { return a.find('\n') != std::string::npos; });
  if (status == 1 || status == 2) {
    if (error.empty() || error.back() != '\n') std::abort();
    if (!typedLines && std::count(error.begin(), error.end(), '\n') != 1) std::abort();
    if (!out.str().empty() && !help) std::abort();
  } else if (status == 0) {
    if (out.str().empty()) std::abort();
    const std::string text = out.str();
    if (!help && text.front() == '{') CheckNumbers(nlohmann::json::parse(text));
  } else {
    std::abort();
  }
  return 0;
}
