// Writing a whole buffer to a file descriptor, through short writes and
// interrupted calls.
#pragma once

#include <string_view>

namespace mirqa::console {

// True when every byte went out; false with errno set otherwise (EIO for a
// descriptor that takes nothing).
bool WriteAll(int fd, std::string_view bytes);

}  // namespace mirqa::console
