#include "screens/reports/printer_lines.h"
#include "screens/reports/reports.h"

namespace mirqa::screens {

// Each length is printed in millimetres (the thickness in micrometres) and in
// mils side by side; the values come converted from the microstrip screen.
void PrintMicrostripReport(console::Console& console, const MicrostripReportValues& values) {
  console::PrinterJob job(console);
  PrintPlain(console, kSeparatorRule);
  PrintEmptyLine(console);
  PrintIndented(console, "Microstrip:");
  PrintEmptyLine(console);
  PrintMasked(console, "         Zo = ###.## ohm      Er = ##.##       w = ##.## mm  =  ### mils",
              {values.zo, values.er, values.widthMm, values.widthMils});
  PrintMasked(console, "         vf =  #.###                           h = ##.## mm  =  ### mils",
              {values.vf, values.hMm, values.hMils});
  PrintMasked(console, "                                               t = ##### um  =###.# mils",
              {values.tUm, values.tMils});
  PrintEmptyLine(console);
  job.Send();
}

}  // namespace mirqa::screens
