// The command line as the shell completions need it: every command path,
// its subcommands and its options, with what each option takes. Written by
// the build's completion generator from the same parser the program uses,
// so a subcommand added to the parser is completed without more work.
#pragma once

#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace mirqa::app::cli {

// The argument that asks for the model instead of a run.
inline constexpr std::string_view kCompletionModelArgument = "--completion-model";

// One line per entry: the command path (the subcommand names from the top,
// space-separated; empty for the top), a tab, the kind, a tab, the name,
// and for a choice a tab and the words it takes, space-separated.
//   subcommand  a subcommand of that path
//   flag        an option without a value
//   file        an option naming a file or a path
//   choice      an option taking one of a few words
//   value       any other option with a value
// Options in no help group (hidden ones) are left out.
std::string CompletionModel(const CLI::App& app);

}  // namespace mirqa::app::cli
