// mirqa2.dat as anyone may have typed it: the reader never fails badly, and
// what it reads, written and read again, stays the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mirqa::app;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto inputs = ParseStoredInputs(text);
  if (!inputs) return 0;
  const std::string line = FormatStoredInputs(*inputs);
  const auto again = ParseStoredInputs(line);
  if (!again) std::abort();
  if (FormatStoredInputs(*again) != line) std::abort();
  return 0;
}
