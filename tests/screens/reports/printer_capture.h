// A printer that keeps what it is sent, a clock that stands still, and the
// printed bytes cut into lines at their CR LF line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace mirqa::screens {

class CapturingPrinter : public console::PrinterPort {
 public:
  void Send(std::string_view bytes) override {
    bytes_ += bytes;
    ++sends_;
  }
  const std::string& Bytes() const { return bytes_; }
  int Sends() const { return sends_; }

 private:
  std::string bytes_;
  int sends_ = 0;
};

class FailingPrinter : public console::PrinterPort {
 public:
  void Send(std::string_view) override { throw console::DeviceError("Out of paper"); }
};

class FixedClock : public console::ClockSource {
 public:
  explicit FixedClock(console::LocalTime time) : time_(time) {}
  console::LocalTime Now() override { return time_; }

 private:
  console::LocalTime time_;
};

// Every line must end with CR LF; a lone CR or LF fails the test through
// the marker it leaves in the line.
inline std::vector<std::string> PrintedLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    if (end == std::string_view::npos) {
      lines.emplace_back("<no line end>" + std::string(bytes));
      break;
    }
    lines.emplace_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 2);
  }
  return lines;
}

}  // namespace mirqa::screens
