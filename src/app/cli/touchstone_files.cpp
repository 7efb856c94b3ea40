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
#include "support/files/write_all.h"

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
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) throw Failure(path + ": cannot be written (" + Reason() + ")");
  // mkstemp makes the file private; a written result is an ordinary file.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  bool ok = support::WriteAll(fd, bytes);
  std::string reason = ok ? "" : Reason();
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    reason = Reason();
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = Reason();
  }
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    reason = Reason();
  }
  if (!ok) {
    std::remove(temporary.c_str());
    throw Failure(path + ": cannot be written (" + reason + ")");
  }
}

}  // namespace mirqa::app::cli
