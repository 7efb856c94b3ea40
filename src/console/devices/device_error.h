// The failure of a device the program writes to.
#pragma once

#include <stdexcept>
#include <string>

namespace mirqa::console {

// A printer or data-file failure, shown by the screen it happened on.
// what() is the text shown there, e.g. "Device timeout", "Out of paper",
// "Device I/O error", "Path/File access error". Account() says
// what failed and why, for a line outside the screen ("printer: Out of
// paper", "cannot save mirqa2.dat: Permission denied"); it is what() when
// nothing more is known.
class DeviceError : public std::runtime_error {
 public:
  explicit DeviceError(const std::string& message, std::string account = {})
      : std::runtime_error(message), account_(std::move(account)) {}
  std::string Account() const { return account_.empty() ? what() : account_; }

 private:
  std::string account_;
};

}  // namespace mirqa::console
