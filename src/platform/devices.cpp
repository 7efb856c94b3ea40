#include "platform/devices.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>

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

console::LocalTime SystemClock::Now() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceSecond = now - system_clock::from_time_t(seconds);
  console::LocalTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  t.hundredths = static_cast<int>(duration_cast<milliseconds>(sinceSecond).count() / 10) % 100;
  return t;
}

}  // namespace mirqa::platform
