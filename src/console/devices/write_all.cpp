/*
 * Repeats write on whatever remains until nothing is left or a call fails.
 */
#include "console/devices/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace mirqa::console {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A zero return leaves errno as it was, so callers would see a stale value.
      if (put == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

}  // namespace mirqa::console
