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
#include "support/files/write_all.h"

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

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; a failure here leaves a complete file
// either way, so it is not reported.
void SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int CreateTemporary(const std::string& temporary) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
  int fd = ::open(temporary.c_str(), kFlags, 0666);
  if (fd < 0 && errno == EEXIST) {
    // Left by an earlier run that had our process id and was cut short.
    ::unlink(temporary.c_str());
    fd = ::open(temporary.c_str(), kFlags, 0666);
  }
  return fd;
}

// A replaced file keeps its owner and group where this process may set
// them (a user's file saved by root stays the user's), and its permissions
// without the set-user-ID, set-group-ID and sticky bits, which mean nothing
// on a data file. The owner is set first: changing it clears those bits.
void KeepOwnerAndMode(int fd, const struct stat& previous) {
  if (::fchown(fd, previous.st_uid, previous.st_gid) != 0) {
    // Not allowed to give the file away: the group alone, where we are in it.
    [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), previous.st_gid);
  }
  ::fchmod(fd, previous.st_mode & 0777);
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
  const std::string bytes = engine::FormatStoredInputs(inputs);
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());

  FileDescriptor file(CreateTemporary(temporary));
  if (file.get() < 0) ThrowWriteFailure(path, errno);

  struct stat previous {};
  if (::stat(path.c_str(), &previous) == 0 && S_ISREG(previous.st_mode)) KeepOwnerAndMode(file.get(), previous);

  const bool written = support::WriteAll(file.get(), bytes) && ::fsync(file.get()) == 0 && file.Close() &&
                       ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!written) {
    const int error = errno;
    ::unlink(temporary.c_str());
    ThrowWriteFailure(path, error);
  }
  SyncDirectory(DirectoryOf(path));
}

std::optional<engine::StoredInputs> FileStore::Load() { return ReadStoredInputsFile(path_); }

void FileStore::Save(const engine::StoredInputs& inputs) { WriteStoredInputsFile(path_, inputs); }

}  // namespace mirqa::app
