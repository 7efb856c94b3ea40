// STUB: to be replaced.
#include "report/reports.h"
namespace mirqa::report {
void PrintReportHeading(console::Console&) {}
void PrintLineReport(console::Console&, const app::StoredInputs&, const app::TransformResult&) {}
void PrintMicrostripReport(console::Console&, const MicrostripReportValues&) {}
}  // namespace mirqa::report
