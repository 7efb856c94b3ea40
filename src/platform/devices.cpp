#include "platform/devices.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "console/devices/local_time.h"

namespace mirqa::platform {

void FilePrinter::Send(std::string_view bytes) {
  // Non-blocking open: a printer device or pipe with nobody listening is a
  // printer that does not answer, not a program that hangs.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) throw console::DeviceError("Device timeout");
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + sent, bytes.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : ENOSPC;
      ::close(fd);
      throw console::DeviceError(error == ENOSPC ? "Out of paper" : "Device I/O error");
    }
    sent += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && errno != EINTR) throw console::DeviceError("Device I/O error");
}

console::LocalTime SystemClock::Now() { return console::SystemLocalTime(); }

}  // namespace mirqa::platform
