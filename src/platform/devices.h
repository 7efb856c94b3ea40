// The printer and clock the platform attaches to the console.
#pragma once

#include <string>

#include "console/console.h"

namespace mirqa::platform {

// Appends printer bytes to a file or a device, opening it for each write so
// that a printer switched off (a path that vanished) is noticed at once.
// Failures: cannot open "Device timeout", full "Out of paper", any other
// write failure "Device I/O error".
class FilePrinter : public console::PrinterPort {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  void Send(std::string_view bytes) override;
  std::string Destination() const override { return path_; }

 private:
  std::string path_;
};

class SystemClock : public console::ClockSource {
 public:
  console::LocalTime Now() override;
};

class FixedClock : public console::ClockSource {
 public:
  explicit FixedClock(const console::LocalTime& time) : time_(time) {}
  console::LocalTime Now() override { return time_; }

 private:
  console::LocalTime time_;
};

}  // namespace mirqa::platform
