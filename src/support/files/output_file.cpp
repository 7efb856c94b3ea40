#include "support/files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "support/files/file_descriptor.h"
#include "support/files/write_all.h"

namespace mirqa::support {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; a failure here leaves a complete file
// either way, so it is not reported.
void SyncDirectory(const std::string& directory) {
  FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

FileDescriptor CreateTemporary(const std::string& temporary) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
  int fd = ::open(temporary.c_str(), kFlags, 0666);
  if (fd < 0 && errno == EEXIST) {
    // Left by an earlier run that had our process id and was cut short.
    ::unlink(temporary.c_str());
    fd = ::open(temporary.c_str(), kFlags, 0666);
  }
  return FileDescriptor(fd);
}

// A replaced file keeps its owner and group where this process may set
// them (a user's file saved by root stays the user's), and its permissions
// without the set-user-ID, set-group-ID and sticky bits, which mean nothing
// on a written file. The owner is set first: changing it clears those bits.
void KeepOwnerAndMode(int fd, const struct stat& previous) {
  if (::fchown(fd, previous.st_uid, previous.st_gid) != 0) {
    // Not allowed to give the file away: the group alone, where we are in it.
    [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), previous.st_gid);
  }
  ::fchmod(fd, previous.st_mode & 0777);
}

}  // namespace

std::error_code WriteOutputFile(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  FileDescriptor file = CreateTemporary(temporary);
  if (!file.valid()) return LastError();

  struct stat previous {};
  if (::stat(path.c_str(), &previous) == 0 && S_ISREG(previous.st_mode)) KeepOwnerAndMode(file.get(), previous);

  const bool written = WriteAll(file.get(), bytes) && ::fsync(file.get()) == 0 && file.Close() &&
                       ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!written) {
    const std::error_code error = LastError();
    ::unlink(temporary.c_str());
    return error;
  }
  SyncDirectory(DirectoryOf(path));
  return {};
}

}  // namespace mirqa::support
