#include "app/cli/completion_model.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>

namespace mirqa::app::cli {
namespace {

// A value's type name lists its choices as "a|b|c" (words of letters,
// digits and dashes).
std::string Choices(const std::string& typeName) {
  if (typeName.find('|') == std::string::npos) return {};
  const bool words = std::all_of(typeName.begin(), typeName.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '|';
  });
  if (!words) return {};
  std::string choices = typeName;
  std::replace(choices.begin(), choices.end(), '|', ' ');
  return choices;
}

bool NamesAPath(const std::string& typeName) {
  std::string upper = typeName;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper.find("FILE") != std::string::npos || upper.find("PATH") != std::string::npos ||
         upper.find("DIR") != std::string::npos;
}

void Describe(const CLI::App& command, const std::string& path, std::string& model) {
  const auto entry = [&](std::string_view kind, const std::string& name, const std::string& choices = {}) {
    model += path + "\t" + std::string(kind) + "\t" + name;
    if (!choices.empty()) model += "\t" + choices;
    model += "\n";
  };
  const auto named = [](const CLI::App* sub) { return !sub->get_name().empty(); };
  const std::vector<const CLI::App*> subcommands = command.get_subcommands(named);
  for (const CLI::App* sub : subcommands) entry("subcommand", sub->get_name());
  for (const CLI::Option* option : command.get_options()) {
    if (option->get_group().empty() || option->get_positional()) continue;
    const std::string typeName = option->get_type_name();
    const std::string choices = Choices(typeName);
    std::string_view kind = "value";
    if (option->get_items_expected_max() == 0) kind = "flag";
    else if (!choices.empty()) kind = "choice";
    else if (NamesAPath(typeName)) kind = "file";
    for (const std::string& name : option->get_lnames()) entry(kind, "--" + name, choices);
  }
  for (const CLI::App* sub : subcommands) {
    Describe(*sub, path.empty() ? sub->get_name() : path + " " + sub->get_name(), model);
  }
}

}  // namespace

std::string CompletionModel(const CLI::App& app) {
  std::string model;
  Describe(app, "", model);
  return model;
}

}  // namespace mirqa::app::cli
