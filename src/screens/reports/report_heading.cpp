#include <string>
#include <string_view>

#include "screens/reports/printer_lines.h"
#include "screens/reports/reports.h"

namespace mirqa::screens {

namespace {

// The clock gives mm-dd-yyyy; the heading reads better as yyyy-mm-dd.
std::string YearMonthDay(const std::string& monthDayYear) {
  return monthDayYear.substr(6, 4) + "-" + monthDayYear.substr(0, 2) + "-" +
         monthDayYear.substr(3, 2);
}

}  // namespace

void AnnounceReport(console::Console& console, std::string_view what) {
  console.SetNotice(std::string(what) + " appended to " + console.PrinterDestination());
}

void PrintReportHeading(console::Console& console) {
  console::PrinterJob job(console);
  PrintIndented(console, "Impedance transformation in a transmission line");
  PrintIndented(console, "-----------------------------------------------");
  PrintEmptyLine(console);
  const std::string date = YearMonthDay(console.DateText());
  const std::string time = console.TimeText();
  console.PrinterTab(kIndentColumn);
  PrintPlain(console, "Date: ", false);
  PrintPlain(console, date, false);
  PrintPlain(console, "                 Time: ", false);
  PrintPlain(console, time);
  PrintEmptyLine(console);
  job.Send();
}

}  // namespace mirqa::screens
