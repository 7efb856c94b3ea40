// Writing a whole buffer to a file descriptor, through short writes and
// interrupted calls.
#pragma once

#include <functional>
#include <string_view>

namespace mirqa::support {

// True when every byte went out; false with errno set otherwise (ENOSPC
// for a descriptor that takes nothing).
bool WriteAll(int fd, std::string_view bytes);

// The same for a descriptor that may be non-blocking: when it has no room,
// waitForRoom is asked to wait for some; false from it gives up, with errno
// EAGAIN. waitForRoom may also throw to end the write.
bool WriteAll(int fd, std::string_view bytes, const std::function<bool()>& waitForRoom);

}  // namespace mirqa::support
