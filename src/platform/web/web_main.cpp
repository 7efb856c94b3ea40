// mirqa in a web page: the program runs on a console shown on the page's
// canvas. When it ends (F7, or a failure), the page says so and a key
// starts a new run, as starting the program again would.
#include <exception>
#include <memory>
#include <string>

#include "app/program_run.h"
#include "console/console.h"
#include "console/graphics/chart_drawing.h"
#include "platform/devices.h"
#include "platform/web/browser_storage.h"
#include "platform/web/page_answers.h"
#include "platform/web/page.h"
#include "platform/web/web_presentation.h"

namespace {

namespace web = mirqa::platform::web;

constexpr int kFailure = 255;

std::string EndMessage(int status, bool kept) {
  std::string message = status == 0 ? "MIRQA has ended." : "MIRQA has ended after a failure.";
  if (!kept) message += " This browser did not keep its inputs.";
  return message + " Press a key to start it again.";
}

// What the page asks for, answered from the running program's inputs.
class LiveAnswers : public web::CanvasPresentation::Requests, public mirqa::app::RunWatcher {
 public:
  LiveAnswers(const mirqa::console::Console& console, const mirqa::console::ChartDrawing& chart)
      : console_(console), chart_(chart) {}
  void InputsAt(const mirqa::engine::StoredInputs& live) override { live_ = &live; }
  void Answer(int request) override {
    if (request == web::kAskChartSvg) {
      web::SendAnswer(request, chart_.HasViewport() ? chart_.Svg(console_.CurrentPalette()) : std::string());
      return;
    }
    web::SendAnswer(request, live_ ? web::Answer(request, *live_) : std::string());
  }

 private:
  const mirqa::console::Console& console_;
  const mirqa::console::ChartDrawing& chart_;
  const mirqa::engine::StoredInputs* live_ = nullptr;
};

// One run of the program, from reading mirqa2.dat to writing it; returns
// what the page should say about its end.
std::string RunOnce() {
  web::BrowserStore store;
  // The console holds the whole raster: too large for the stack.
  auto console = std::make_unique<mirqa::console::Console>();
  web::CanvasPresentation presentation;
  mirqa::console::ChartDrawing chart;
  console->AttachDrawing(&chart);
  LiveAnswers answers(*console, chart);
  presentation.SetRequests(&answers);
  presentation.SetStore(&store);
  web::PanelPrinter printer;
  mirqa::platform::SystemClock clock;
  console->AttachPresentation(&presentation);
  console->AttachPrinter(&printer);
  console->AttachClock(&clock);

  int status = kFailure;
  try {
    status = mirqa::app::RunProgram(*console, store, &answers).status;
  } catch (const std::exception&) {
    presentation.Restore();
  }
  return EndMessage(status, store.Kept());
}

}  // namespace

int main() {
  while (web::WaitForRestart(RunOnce())) {
  }
  return 0;
}
