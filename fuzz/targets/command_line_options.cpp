// The command line: any arguments (NUL-separated in the input) either give
// options or a usage error, and a --clock that is taken is a real moment
// that reads back as it was written.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/options.h"

namespace {

std::vector<std::string> Arguments(std::string_view input) {
  std::vector<std::string> arguments;
  while (true) {
    const std::size_t end = input.find('\0');
    arguments.emplace_back(input.substr(0, end));
    if (end == std::string_view::npos) return arguments;
    input.remove_prefix(end + 1);
  }
}

std::string ClockText(const mirqa::console::LocalTime& t, bool hundredths) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  std::string out = text;
  if (hundredths) {
    std::snprintf(text, sizeof text, ".%02d", t.hundredths);
    out += text;
  }
  return out;
}

// A clock text that parses is a valid moment and its own canonical form.
void CheckClock(const std::string& text) {
  const auto clock = mirqa::platform::ParseClock(text);
  if (!clock) return;
  if (clock->month < 1 || clock->month > 12 || clock->day < 1 || clock->day > 31 || clock->hour > 23 ||
      clock->minute > 59 || clock->second > 59 || clock->hundredths < 0 || clock->hundredths > 99) {
    std::abort();
  }
  if (ClockText(*clock, text.size() == 22) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 4096));
  const std::vector<std::string> arguments = Arguments(input);
  for (const std::string& argument : arguments) CheckClock(argument);
  try {
    const mirqa::platform::Options options = mirqa::platform::ParseOptions(arguments);
    if (options.clock) CheckClock(ClockText(*options.clock, true));
  } catch (const mirqa::platform::UsageError& error) {
    if (std::string_view(error.what()).empty()) std::abort();
  }
  return 0;
}
