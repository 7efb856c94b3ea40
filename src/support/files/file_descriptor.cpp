#include "support/files/file_descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace mirqa::support {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

int FileDescriptor::Release() noexcept {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

bool FileDescriptor::Close() noexcept {
  const int fd = Release();
  if (fd < 0) return true;
  return ::close(fd) == 0 || errno == EINTR;
}

}  // namespace mirqa::support
