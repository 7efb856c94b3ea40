// The functions a headless start runs lie side by side in the program, so
// the few pages around them are all of the program a start makes resident.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/presentation_harness.h"

namespace mirqa::testing {
namespace {

struct Placed {
  std::uint64_t address = 0;
  std::uint64_t size = 0;
};

std::vector<std::string> StartOrder() {
  std::ifstream file(MIRQA_START_ORDER_FILE);
  std::vector<std::string> names;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line[0] != '#') names.push_back(line);
  }
  return names;
}

// The program's functions by name, from nm's "address size type name".
std::map<std::string, Placed> ProgramFunctions() {
  int status = -1;
  std::istringstream listing(RunCommand("nm -S --defined-only " + Quoted(MIRQA_BINARY) + " 2>&1", &status));
  EXPECT_EQ(status, 0);
  std::map<std::string, Placed> functions;
  for (std::string line; std::getline(listing, line);) {
    std::istringstream fields(line);
    std::string address, size, type, name;
    if (!(fields >> address >> size >> type >> name)) continue;
    if (type != "t" && type != "T" && type != "W" && type != "w") continue;
    functions[name] = {std::stoull(address, nullptr, 16), std::stoull(size, nullptr, 16)};
  }
  return functions;
}

TEST(StartOrder, TheFunctionsAStartRunsLieTogether) {
  if (!MIRQA_ORDERED_START) GTEST_SKIP() << "this build does not order the program's start";
  const std::vector<std::string> order = StartOrder();
  const std::map<std::string, Placed> functions = ProgramFunctions();
  ASSERT_GT(order.size(), 100u);

  std::uint64_t lowest = UINT64_MAX, highest = 0, bytes = 0;
  std::size_t found = 0;
  for (const std::string& name : order) {
    const auto function = functions.find(name);
    if (function == functions.end()) continue;
    ++found;
    lowest = std::min(lowest, function->second.address);
    highest = std::max(highest, function->second.address + function->second.size);
    bytes += function->second.size;
  }
  // The list comes from a link of the same objects, so a missing name means
  // the two links differ.
  EXPECT_GE(found * 5, order.size() * 4) << found << " of " << order.size() << " functions found";
  // Alignment padding only between them, no other code.
  EXPECT_LE(highest - lowest, bytes + bytes / 5) << "the start's " << bytes << " bytes of code spread over "
                                                 << highest - lowest;
}

}  // namespace
}  // namespace mirqa::testing
