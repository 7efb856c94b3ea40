#include "support/files/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace mirqa::support {

bool WriteAll(int fd, std::string_view bytes) { return WriteAll(fd, bytes, nullptr); }

bool WriteAll(int fd, std::string_view bytes, const std::function<bool()>& waitForRoom) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(put));
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitForRoom) {
      if (waitForRoom()) continue;
      errno = EAGAIN;
      return false;
    }
    if (put == 0) errno = ENOSPC;
    return false;
  }
  return true;
}

}  // namespace mirqa::support
