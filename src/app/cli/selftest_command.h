// mirqa selftest: golden cases of the screens' digits and of the physics.
#pragma once

#include <string>
#include <vector>

#include "app/cli/context.h"

namespace CLI {
class App;
}

namespace mirqa::app::cli {

struct SelftestCase {
  std::string name;
  std::string expected;
  std::string got;
  std::string tolerance;  // "exact" for the digits
  bool pass = false;
};

std::vector<SelftestCase> RunSelftestCases();

CLI::App* AddSelftestCommand(CLI::App& app);

// Prints the table; throws a failure when a case fails.
void RunSelftest(const Context& ctx);

}  // namespace mirqa::app::cli
