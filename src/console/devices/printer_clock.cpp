// The printer line and the clock texts of the report heading.
#include <cstdio>

#include "console/console.h"
#include "support/time/local_time.h"

namespace mirqa::console {
namespace {

constexpr int kPrinterWidth = 80;
constexpr std::string_view kPrinterLineEnd = "\r\n";

std::string TwoDigits(int value) {
  char buffer[4];
  std::snprintf(buffer, sizeof buffer, "%02d", value % 100);
  return buffer;
}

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

// Inside a job the bytes are collected for one Send; outside one every
// piece goes to the port at once.
void Console::SendToPrinter(std::string_view bytes) {
  if (printerJob_) {
    printerJob_->append(bytes);
  } else {
    SendToPort(*printer_, bytes);
  }
}

void Console::StartPrinterJob() { printerJob_.emplace(); }

void Console::FinishPrinterJob() {
  if (!printerJob_) return;
  const std::string bytes = std::move(*printerJob_);
  printerJob_.reset();
  if (!printer_) ThrowPrinterFailure("Device timeout");
  if (!bytes.empty()) SendToPort(*printer_, bytes);
}

void Console::DropPrinterJob() { printerJob_.reset(); }

void Console::PrinterText(std::string_view text, bool lineEnd, bool keepTogether) {
  if (!printer_) ThrowPrinterFailure("Device timeout");
  if (keepTogether && printColumn_ != 1 &&
      static_cast<int>(text.size()) > kPrinterWidth - printColumn_ + 1) {
    SendToPrinter(kPrinterLineEnd);
    printColumn_ = 1;
  }
  if (!text.empty()) {
    SendToPrinter(text);
    printColumn_ += static_cast<int>(text.size());
  }
  if (lineEnd) {
    SendToPrinter(kPrinterLineEnd);
    printColumn_ = 1;
  }
}

void Console::PrinterTab(int column) {
  if (!printer_) ThrowPrinterFailure("Device timeout");
  if (column > kPrinterWidth) column = (column - 1) % kPrinterWidth + 1;
  if (column < 1) column = 1;
  if (printColumn_ > column) {
    SendToPrinter(kPrinterLineEnd);
    printColumn_ = 1;
  }
  if (column > printColumn_) {
    SendToPrinter(std::string(static_cast<std::size_t>(column - printColumn_), ' '));
    printColumn_ = column;
  }
}

std::string Console::DateText() {
  const LocalTime now = clock_ ? clock_->Now() : support::SystemLocalTime();
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d", now.year % 10000);
  return TwoDigits(now.month) + "-" + TwoDigits(now.day) + "-" + buffer;
}

// Rounded to the nearest second; past 23:59:59.50 the hours start again at
// 00 (the date is read separately and is not advanced).
std::string Console::TimeText() {
  const LocalTime now = clock_ ? clock_->Now() : support::SystemLocalTime();
  int seconds = (now.hour * 60 + now.minute) * 60 + now.second + (now.hundredths >= 50 ? 1 : 0);
  seconds %= 24 * 60 * 60;
  return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

}  // namespace mirqa::console
