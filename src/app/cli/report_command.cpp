#include "app/cli/report_command.h"

#include <CLI/CLI.hpp>
#include <variant>

#include "app/cli/line_point.h"
#include "console/console.h"
#include "screens/microstrip/screen_state.h"
#include "screens/reports/reports.h"

namespace mirqa::app::cli {
namespace {

// The printer port of a console that only collects what it is sent.
class CollectingPrinter : public console::PrinterPort {
 public:
  void Send(std::string_view bytes) override { bytes_ += bytes; }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace

std::string PrinterBytesAsText(std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text += bytes[i] == '\n' ? std::string("\n") : Utf8(bytes.substr(i, 1));
  }
  return text;
}

ReportCommands AddReportCommand(CLI::App& app, ReportOptions& options) {
  ReportCommands commands;
  commands.report = app.add_subcommand("report", "a printer report as UTF-8 text on standard output");
  commands.report->require_subcommand(1, 1);
  commands.line = commands.report->add_subcommand("line", "the line report (F6 on the main screen)");
  AddLineInputOptions(*commands.line, options.line);
  AddCommonOptions(*commands.line, options.lineCommon, false);
  commands.line->footer(std::string(kInputsFooter));
  commands.microstrip = commands.report->add_subcommand(
      "microstrip", "the microstrip report of the first width of a table from w (F6 on the microstrip screen)");
  AddMicrostripOptions(*commands.microstrip, options.microstrip, true);
  AddCommonOptions(*commands.microstrip, options.microstripCommon, false);
  commands.microstrip->footer(std::string(kInputsFooter));
  return commands;
}

void RunLineReport(const ReportOptions& options, const Context& ctx) {
  const LinePoint point =
      ComputeLinePoint(WithLineValues(StartingInputs(options.lineCommon, ctx.dataFilePath), options.line));
  console::Console console;
  CollectingPrinter printer;
  console.AttachPrinter(&printer);
  screens::PrintLineReport(console, point.inputs, point.result);
  ctx.out << PrinterBytesAsText(printer.Bytes());
}

void RunMicrostripReport(const ReportOptions& options, const Context& ctx) {
  const MicrostripSetup setup =
      MicrostripSetupFrom(StartingInputs(options.microstripCommon, ctx.dataFilePath), options.microstrip);
  {
    float h = setup.h, t = setup.t, w = setup.w;
    const engine::WidthOutcome first = engine::ComputeWidth(setup.er, h, t, w, setup.units);
    if (const auto* failed = std::get_if<engine::RatioOutOfRange>(&first)) {
      throw Failure("the first width is out of range: W/H = " + ShortestText(failed->ratio) +
                    " (the equations are accurate for .05 < W/H < 20)");
    }
  }
  // The screen's own table and hand-over on a console nobody sees: in mils
  // the screen works on its mils values, as after F9.
  console::Console console;
  CollectingPrinter printer;
  console.AttachPrinter(&printer);
  float zo = 0, vf = 0, er = setup.er, h = setup.h, t = setup.t, w = setup.w, dw = setup.dw;
  std::int16_t n = 1;
  screens::ScreenState screen{console, {zo, vf, er, h, t, w, dw, n}, setup.units, {}, {}};
  if (setup.units == engine::UnitSystem::Mils) {
    screen.mils = {setup.h, setup.t, setup.w, setup.dw};
    h = engine::Converted(setup.h, engine::kMilsToMm);
    t = engine::Converted(setup.t, engine::kMilsToUm);
    w = engine::Converted(setup.w, engine::kMilsToMm);
  }
  screens::ComputeWidthTable(screen);
  screens::TransferAndReport(screen);
  ctx.out << PrinterBytesAsText(printer.Bytes());
}

}  // namespace mirqa::app::cli
