// The printer line and the clock texts of the report heading.
#include <cstdio>

#include "console/console.h"
#include "console/devices/local_time.h"

namespace mirqa::console {
namespace {

constexpr int kPrinterWidth = 80;
constexpr std::string_view kPrinterLineEnd = "\r\n";

std::string TwoDigits(int value) {
  char buffer[4];
  std::snprintf(buffer, sizeof buffer, "%02d", value % 100);
  return buffer;
}

}  // namespace

// Nothing is buffered: every piece goes to the port at once, so what the
// printer took before a failure stays printed.
void Console::PrinterText(std::string_view text, bool lineEnd, bool keepTogether) {
  if (!printer_) throw DeviceError("Device timeout");
  if (keepTogether && printColumn_ != 1 &&
      static_cast<int>(text.size()) > kPrinterWidth - printColumn_ + 1) {
    printer_->Send(kPrinterLineEnd);
    printColumn_ = 1;
  }
  if (!text.empty()) {
    printer_->Send(text);
    printColumn_ += static_cast<int>(text.size());
  }
  if (lineEnd) {
    printer_->Send(kPrinterLineEnd);
    printColumn_ = 1;
  }
}

void Console::PrinterTab(int column) {
  if (!printer_) throw DeviceError("Device timeout");
  if (column > kPrinterWidth) column = (column - 1) % kPrinterWidth + 1;
  if (column < 1) column = 1;
  if (printColumn_ > column) {
    printer_->Send(kPrinterLineEnd);
    printColumn_ = 1;
  }
  if (column > printColumn_) {
    printer_->Send(std::string(static_cast<std::size_t>(column - printColumn_), ' '));
    printColumn_ = column;
  }
}

std::string Console::DateText() {
  const LocalTime now = clock_ ? clock_->Now() : SystemLocalTime();
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d", now.year % 10000);
  return TwoDigits(now.month) + "-" + TwoDigits(now.day) + "-" + buffer;
}

// Rounded to the nearest second; past 23:59:59.50 the hours start again at
// 00 (the date is read separately and is not advanced).
std::string Console::TimeText() {
  const LocalTime now = clock_ ? clock_->Now() : SystemLocalTime();
  int seconds = (now.hour * 60 + now.minute) * 60 + now.second + (now.hundredths >= 50 ? 1 : 0);
  seconds %= 24 * 60 * 60;
  return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

}  // namespace mirqa::console
