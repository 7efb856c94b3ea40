#include "app/cli/touchstone_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <variant>

#include "app/cli/inputs.h"
#include "support/files/output_file.h"

namespace mirqa::app::cli {
namespace {

// Far more than any one-port measurement; a device or a never-ending pipe
// given by mistake stops here instead of filling the memory.
constexpr std::size_t kLargestFile = 256u << 20;

std::string Reason() { return std::strerror(errno); }

}  // namespace

engine::touchstone::OnePort ReadOnePortFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError(path + ": cannot be read (" + Reason() + ")");
  std::string text;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kLargestFile) throw UsageError(path + ": larger than any one-port file");
  }
  if (in.bad()) throw UsageError(path + ": cannot be read");
  auto result = engine::touchstone::ReadOnePort(text);
  if (const auto* error = std::get_if<engine::touchstone::ReadError>(&result)) {
    throw UsageError(path + ": " + engine::touchstone::Describe(*error));
  }
  return std::get<engine::touchstone::OnePort>(std::move(result));
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  if (const std::error_code error = support::WriteOutputFile(path, bytes)) {
    throw Failure(path + ": cannot be written (" + error.message() + ")");
  }
}

}  // namespace mirqa::app::cli
