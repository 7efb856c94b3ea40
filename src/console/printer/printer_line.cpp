#include "console/printer/printer_line.h"

#include <cassert>

#include "console/devices/device_error.h"

namespace mirqa::console {
namespace {

constexpr int kPrinterWidth = 80;
constexpr std::string_view kPrinterLineEnd = "\r\n";

[[noreturn]] void ThrowPrinterFailure(const std::string& message) {
  throw DeviceError(message, "printer: " + message);
}

// Whatever the port, its failure is named as the printer's.
void SendToPort(PrinterPort& printer, std::string_view bytes) {
  try {
    printer.Send(bytes);
  } catch (const DeviceError& failure) {
    ThrowPrinterFailure(failure.what());
  }
}

}  // namespace

void PrinterLine::RequirePort() const {
  if (!port_) ThrowPrinterFailure("Device timeout");
}

// Inside a job the bytes are collected for one Send; outside one every
// piece goes to the port at once.
void PrinterLine::Send(std::string_view bytes) {
  if (job_) {
    job_->append(bytes);
  } else {
    SendToPort(*port_, bytes);
  }
}

void PrinterLine::FinishJob() {
  if (!job_) return;
  const std::string bytes = std::move(*job_);
  job_.reset();
  RequirePort();
  if (!bytes.empty()) SendToPort(*port_, bytes);
}

void PrinterLine::Text(std::string_view text, bool lineEnd, bool keepTogether) {
  RequirePort();
  if (keepTogether && column_ != 1 && static_cast<int>(text.size()) > kPrinterWidth - column_ + 1) {
    Send(kPrinterLineEnd);
    column_ = 1;
  }
  if (!text.empty()) {
    Send(text);
    column_ += static_cast<int>(text.size());
  }
  if (lineEnd) {
    Send(kPrinterLineEnd);
    column_ = 1;
  }
}

void PrinterLine::Tab(int column) {
  RequirePort();
  if (column > kPrinterWidth) column = (column - 1) % kPrinterWidth + 1;
  if (column < 1) column = 1;
  assert(column >= 1 && column <= kPrinterWidth);
  if (column_ > column) {
    Send(kPrinterLineEnd);
    column_ = 1;
  }
  if (column > column_) {
    Send(std::string(static_cast<std::size_t>(column - column_), ' '));
    column_ = column;
  }
}

}  // namespace mirqa::console
