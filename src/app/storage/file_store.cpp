#include "app/storage/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "console/console.h"
#include "engine/inputs/data_text.h"
#include "support/files/file_descriptor.h"
#include "support/files/output_file.h"

namespace mirqa::app {
namespace {

using support::FileDescriptor;

// The file is one short line; anything longer is read only this far, so a
// huge or damaged file cannot exhaust start-up.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

std::optional<std::string> ReadBounded(int fd) {
  std::string text(kMaxFileBytes, '\0');
  std::size_t filled = 0;
  while (filled < text.size()) {
    const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  text.resize(filled);
  return text;
}

[[noreturn]] void ThrowWriteFailure(const std::string& path, int error) {
  throw console::DeviceError(error == ENOSPC || error == EDQUOT ? "Disk full" : "Path/File access error",
                             "cannot save " + path + ": " + std::strerror(error));
}

}  // namespace

std::optional<engine::StoredInputs> ReadStoredInputsFile(const std::string& path) {
  // Non-blocking, so that opening a pipe without a writer returns at once;
  // only a regular file is then read at all.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return std::nullopt;
  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const auto text = ReadBounded(file.get());
  if (!text) return std::nullopt;
  return engine::ParseStoredInputs(*text);
}

void WriteStoredInputsFile(const std::string& path, const engine::StoredInputs& inputs) {
  if (const std::error_code error = support::WriteOutputFile(path, engine::FormatStoredInputs(inputs))) {
    ThrowWriteFailure(path, error.value());
  }
}

std::optional<engine::StoredInputs> FileStore::Load() { return ReadStoredInputsFile(path_); }

void FileStore::Save(const engine::StoredInputs& inputs) { WriteStoredInputsFile(path_, inputs); }

}  // namespace mirqa::app
