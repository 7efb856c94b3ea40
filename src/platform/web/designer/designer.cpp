#include "platform/web/designer/designer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "app/cli/figures.h"
#include "app/cli/match_chart.h"
#include "app/cli/match_command.h"
#include "app/cli/match_output.h"
#include "engine/format/engineering_text.h"
#include "engine/match/network.h"
#include "engine/touchstone/touchstone.h"

namespace mirqa::platform::web::designer {
namespace {

namespace cli = app::cli;
namespace m = engine::match;
using cli::Json;
using engine::EngineeringText;

constexpr const char* kOhm = "\xCE\xA9";

// The form's fields and the command line's options they stand for.
struct Field {
  const char* name;
  const char* option;
};
constexpr Field kFields[] = {{"load", "--load"},   {"source", "--source"}, {"zo", "--zo"},
                             {"f", "--f"},         {"vf", "--vf"},         {"series", "--series"},
                             {"stub", "--stub"},   {"end", "--end"},       {"sections", "--sections"},
                             {"span", "--span"},   {"gammaMax", "--gamma-max"}};

class FormError : public std::runtime_error {
 public:
  FormError(std::string field, const std::string& reason) : std::runtime_error(reason), field_(std::move(field)) {}
  const std::string& FieldName() const { return field_; }

 private:
  std::string field_;
};

// A text field of the form; absent is empty. Anything but a string is a
// form the page did not write, refused rather than guessed at.
std::string Text(const Json& form, const char* name) {
  const auto it = form.find(name);
  if (it == form.end() || it->is_null()) return {};
  if (!it->is_string()) throw FormError(name, "expected text");
  return it->get<std::string>();
}

std::optional<std::string> Optional(const Json& form, const char* name) {
  std::string text = Text(form, name);
  if (text.empty()) return std::nullopt;
  return text;
}

std::string Or(std::string text, const char* otherwise) { return text.empty() ? otherwise : text; }

cli::MatchOptions OptionsOf(const Json& form) {
  cli::MatchOptions options;
  options.load = Text(form, "load");
  options.source = Or(Text(form, "source"), "50");
  options.zo = Or(Text(form, "zo"), "50");
  options.f = Optional(form, "f");
  options.vf = Or(Text(form, "vf"), "1");
  options.series = Optional(form, "series");
  options.span = Optional(form, "span");
  options.stub = Or(Text(form, "stub"), "shunt");
  options.end = Or(Text(form, "end"), "open");
  options.sections = Optional(form, "sections");
  options.gammaMax = Or(Text(form, "gammaMax"), "0.1");
  if (options.load.empty()) throw FormError("load", "a load impedance is needed");
  const auto member = [](const std::string& value, std::initializer_list<const char*> allowed, const char* name) {
    for (const char* a : allowed)
      if (value == a) return;
    throw FormError(name, "not one of the choices");
  };
  member(options.stub, {"shunt", "series"}, "stub");
  member(options.end, {"open", "short"}, "end");
  if (options.sections) member(*options.sections, {"1", "2"}, "sections");
  return options;
}

// The command line's message names its option first ("--f 'x': ..."); the
// form shows the reason at the field that option stands for.
FormError FieldError(const std::string& message) {
  for (const Field& field : kFields) {
    const std::string option = field.option;
    if (message.rfind(option + " ", 0) == 0 || message.rfind(option + ":", 0) == 0) {
      const std::size_t colon = message.find(": ");
      return {field.name, colon == std::string::npos ? message : message.substr(colon + 2)};
    }
  }
  return {"", message};
}

cli::MatchRun RunOf(const std::string& kind, const cli::MatchOptions& options) {
  if (kind == "lsection") return cli::LSectionRun(options);
  if (kind == "stub") {
    if (!options.f) throw FormError("f", "a frequency is needed");
    return cli::StubRun(options);
  }
  if (kind == "quarter-wave") {
    if (!options.f) throw FormError("f", "a frequency is needed");
    return cli::QuarterWaveRun(options);
  }
  throw FormError("kind", "expected lsection, stub or quarter-wave");
}

std::string Exported(const cli::MatchRun& run, cli::Format format) {
  return cli::MatchReportText(run.report, format, run.span);
}

// --- the chart ------------------------------------------------------------------
// Drawn in the reflection plane itself: one unit is |Γ| = 1 and up is +jΓ,
// so a point's coordinates are Γ's parts; the page scales it to any size
// and strokes keep their width (vector-effect in the page's style).

std::string N(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.5f", value);
  std::string s = text;
  return s == "-0.00000" ? "0.00000" : s;
}

m::Complex Reflection(m::Complex z, double reference) {
  if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) return 1;
  return (z - reference) / (z + reference);
}

std::string Circle(double cx, double cy, double r, const std::string& extra = "") {
  return "<circle cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" r=\"" + N(r) + "\"" + extra + "/>";
}

// Constant resistance r: centre r/(1+r), radius 1/(1+r); constant reactance
// x: centre 1 + j/x, radius 1/|x|; the admittance grid the same turned half
// round; constant Q = |x|/r: centre ±j/Q, radius sqrt(1 + 1/Q²).
std::string Grids() {
  const double values[] = {0.2, 0.5, 1, 2, 5};
  std::string z = "<g class=\"grid grid-z\" clip-path=\"url(#inside)\">";
  std::string y = "<g class=\"grid grid-y\" clip-path=\"url(#inside)\">";
  for (const double v : values) {
    z += Circle(v / (1 + v), 0, 1 / (1 + v)) + Circle(1, -1 / v, 1 / v) + Circle(1, 1 / v, 1 / v);
    y += Circle(-v / (1 + v), 0, 1 / (1 + v)) + Circle(-1, -1 / v, 1 / v) + Circle(-1, 1 / v, 1 / v);
  }
  z += "<line x1=\"-1\" y1=\"0\" x2=\"1\" y2=\"0\"/></g>";
  y += "</g>";
  std::string q = "<g class=\"grid grid-q\" clip-path=\"url(#inside)\">";
  for (const double v : {0.5, 1.0, 2.0, 5.0}) {
    q += Circle(0, -1 / v, std::sqrt(1 + 1 / (v * v))) + Circle(0, 1 / v, std::sqrt(1 + 1 / (v * v)));
  }
  q += "</g>";
  return z + y + q;
}

std::string Points(const std::vector<m::Complex>& impedances, double reference) {
  std::string points;
  for (const m::Complex& z : impedances) {
    const m::Complex g = Reflection(z, reference);
    points += (points.empty() ? "" : " ") + N(g.real()) + "," + N(-g.imag());
  }
  return points;
}

std::string ChartSvg(const cli::MatchReport& report, const std::vector<std::vector<m::Complex>>& paths) {
  const double reference = report.chartReference;
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"smith\" viewBox=\"-1.05 -1.05 2.1 2.1\">"
      "<defs><clipPath id=\"inside\"><circle cx=\"0\" cy=\"0\" r=\"1\"/></clipPath></defs>";
  svg += Circle(0, 0, 1, " class=\"face\"");
  svg += Grids();
  const m::Complex gammaLoad = Reflection(report.load, reference);
  svg += Circle(0, 0, std::abs(gammaLoad), " class=\"vswr\"");
  svg += "<g class=\"locus-layer\"></g>";
  for (std::size_t k = 0; k < report.solutions.size(); ++k) {
    svg += "<polyline class=\"path\" data-solution=\"" + std::to_string(k) + "\" points=\"" +
           Points(paths[k], reference) + "\"/>";
  }
  svg += Circle(gammaLoad.real(), -gammaLoad.imag(), 0.03, " class=\"load\"");
  const m::Complex match = Reflection(std::conj(report.source), reference);
  svg += "<rect class=\"match\" x=\"" + N(match.real() - 0.025) + "\" y=\"" + N(-match.imag() - 0.025) +
         "\" width=\"0.05\" height=\"0.05\"/>";
  svg += "<g class=\"readout-mark\"></g></svg>";
  return svg;
}

// --- the return-loss plot ---------------------------------------------------------

constexpr double kPlotWidth = 360;
constexpr double kPlotHeight = 220;
constexpr double kPlotLeft = 48;
constexpr double kPlotRight = 12;
constexpr double kPlotTop = 12;
constexpr double kPlotBottom = 40;
constexpr double kPlotFloorDb = 40;  // deeper matches are drawn at the floor

std::string PlotSvg(const m::Network& built, const cli::MatchReport& report, double f) {
  const double start = 0.5 * f;
  const double stop = 1.5 * f;
  const std::vector<m::SweepPoint> sweep = m::Sweep(built, report.source, start, stop, 121);
  const double w = kPlotWidth - kPlotLeft - kPlotRight;
  const double h = kPlotHeight - kPlotTop - kPlotBottom;
  const auto x = [&](double hz) { return kPlotLeft + w * (hz - start) / (stop - start); };
  const auto y = [&](double db) { return kPlotTop + h * std::clamp(db, 0.0, kPlotFloorDb) / kPlotFloorDb; };
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"plot\" viewBox=\"0 0 " + N(kPlotWidth) + " " +
                    N(kPlotHeight) + "\">";
  svg += "<rect class=\"frame\" x=\"" + N(kPlotLeft) + "\" y=\"" + N(kPlotTop) + "\" width=\"" + N(w) +
         "\" height=\"" + N(h) + "\"/>";
  for (const double db : {10.0, 20.0, 30.0}) {
    svg += "<line class=\"tick\" x1=\"" + N(kPlotLeft) + "\" x2=\"" + N(kPlotLeft + w) + "\" y1=\"" + N(y(db)) +
           "\" y2=\"" + N(y(db)) + "\"/>";
  }
  for (const double db : {0.0, 20.0, 40.0}) {
    svg += "<text x=\"" + N(kPlotLeft - 6) + "\" y=\"" + N(y(db) + 5) + "\" text-anchor=\"end\">" +
           std::to_string(static_cast<int>(db)) + "</text>";
  }
  const std::pair<double, const char*> marks[] = {{start, "start"}, {f, "middle"}, {stop, "end"}};
  for (const auto& [hz, anchor] : marks) {
    svg += "<text x=\"" + N(x(hz)) + "\" y=\"" + N(kPlotHeight - 20) + "\" text-anchor=\"" + anchor + "\">" +
           EngineeringText(hz, "Hz") + "</text>";
  }
  svg += "<text x=\"" + N(kPlotLeft + w / 2) + "\" y=\"" + N(kPlotHeight - 3) +
         "\" text-anchor=\"middle\">return loss in dB</text>";
  std::string points;
  for (const m::SweepPoint& p : sweep) {
    points += (points.empty() ? "" : " ") + N(x(p.f)) + "," + N(y(p.match.returnLossDb));
  }
  svg += "<polyline class=\"curve\" points=\"" + points + "\"/></svg>";
  return svg;
}

// Where a drawn path ends, in the chart's coordinates.
Json PathEnd(const std::vector<m::Complex>& path, double reference) {
  const m::Complex g = Reflection(path.back(), reference);
  return Json::array({g.real(), -g.imag()});
}

Json Failed(const std::string& field, const std::string& reason) {
  return {{"ok", false}, {"field", field}, {"error", reason}};
}

std::string Dump(const Json& json) { return cli::DumpJson(json, -1); }

// The form's run as the command would make it; throws FormError.
cli::MatchRun RunOfForm(std::string_view form) {
  const Json parsed = Json::parse(form, nullptr, false);
  if (!parsed.is_object()) throw FormError("", "the form could not be read");
  const std::string kind = Text(parsed, "kind");
  const cli::MatchOptions options = OptionsOf(parsed);
  try {
    return RunOf(kind, options);
  } catch (const cli::CommandError& error) {
    throw FieldError(error.what());
  }
}

}  // namespace

std::string Design(std::string_view form) {
  try {
    const cli::MatchRun run = RunOfForm(form);
    const cli::MatchReport& report = run.report;
    // The frequency the parts were chosen at, as the run read it.
    const Json& given = report.inputs["f"];
    const bool haveF = given.is_number();
    const double f = haveF ? given.get<double>() : 0;
    Json solutions = Json::array();
    Json plots = Json::array();
    std::vector<std::vector<m::Complex>> paths;
    for (const cli::MatchSolution& solution : report.solutions) {
      paths.push_back(cli::MatchPathImpedances(solution.path, report.chartF));
      solutions.push_back(
          {{"legend", solution.legend}, {"text", solution.text}, {"end", PathEnd(paths.back(), report.chartReference)}});
      plots.push_back(solution.built && haveF ? PlotSvg(*solution.built, report, f) : std::string());
    }
    return Dump({{"ok", true},
                 {"reference", report.chartReference},
                 {"heading", report.heading},
                 {"solutions", std::move(solutions)},
                 {"chart", ChartSvg(report, paths)},
                 {"plots", std::move(plots)}});
  } catch (const FormError& error) {
    return Dump(Failed(error.FieldName(), error.what()));
  } catch (const std::exception& error) {
    return Dump(Failed("", error.what()));
  }
}

std::string Export(std::string_view form, std::string_view format) {
  try {
    const cli::MatchRun run = RunOfForm(form);
    if (format != "json" && format != "csv") return Dump(Failed("", "expected json or csv"));
    return Dump({{"ok", true}, {"text", Exported(run, format == "json" ? cli::Format::Json : cli::Format::Csv)}});
  } catch (const FormError& error) {
    return Dump(Failed(error.FieldName(), error.what()));
  } catch (const std::exception& error) {
    return Dump(Failed("", error.what()));
  }
}

std::string Readout(double gammaRe, double gammaIm, double referenceOhm) {
  const m::Complex gamma(gammaRe, gammaIm);
  const m::Complex z = referenceOhm * (1.0 + gamma) / (1.0 - gamma);
  const m::Complex y = 1.0 / z;
  const m::Match match = m::MatchOf(std::abs(gamma));
  const auto complexText = [](m::Complex value, const char* unit) {
    std::string text = EngineeringText(value.real(), unit);
    text += value.imag() < 0 ? " - j" : " + j";
    return text + EngineeringText(std::abs(value.imag()), unit);
  };
  char angle[32];
  std::snprintf(angle, sizeof angle, "%.1f\xC2\xB0", std::arg(gamma) * 180 / m::kPi);
  char magnitude[32];
  std::snprintf(magnitude, sizeof magnitude, "%.3f", std::abs(gamma));
  char swr[32];
  std::snprintf(swr, sizeof swr, "%.3f", match.swr);
  char rl[32];
  std::snprintf(rl, sizeof rl, "%.2f dB", match.returnLossDb);
  return Dump({{"z", complexText(z, kOhm)},
               {"y", complexText(y, "S")},
               {"gammaMag", magnitude},
               {"gammaAngle", angle},
               {"swr", std::isfinite(match.swr) ? std::string(swr) : std::string("inf")},
               {"returnLoss", std::isfinite(match.returnLossDb) ? std::string(rl) : std::string("inf dB")}});
}

std::string Locus(std::string_view touchstone, double referenceOhm) {
  const engine::touchstone::ReadResult read = engine::touchstone::ReadOnePort(touchstone);
  if (const auto* error = std::get_if<engine::touchstone::ReadError>(&read)) {
    return Dump({{"ok", false}, {"error", engine::touchstone::Describe(*error)}});
  }
  const engine::touchstone::OnePort& port = std::get<engine::touchstone::OnePort>(read);
  if (port.points.empty()) return Dump({{"ok", false}, {"error", "the file holds no points"}});
  Json points = Json::array();
  for (const auto& p : port.points) {
    const m::Complex g = Reflection({p.resistanceOhm, p.reactanceOhm}, referenceOhm);
    points.push_back(Json::array({g.real(), -g.imag()}));
  }
  // Markers at round frequencies: the step of 1, 2 or 5 times a power of ten
  // that gives four to ten marks across the file's band; each marker at the
  // point nearest its frequency.
  const double low = port.points.front().frequencyHz;
  const double high = port.points.back().frequencyHz;
  Json markers = Json::array();
  if (high > low) {
    const double rough = (high - low) / 5;
    const double decade = std::pow(10, std::floor(std::log10(rough)));
    double step = decade;
    for (const double k : {1.0, 2.0, 5.0, 10.0})
      if (k * decade <= rough) step = k * decade;
    for (double f = std::ceil(low / step) * step; f <= high * (1 + 1e-12); f += step) {
      const auto nearest = std::min_element(port.points.begin(), port.points.end(), [&](const auto& a, const auto& b) {
        return std::abs(a.frequencyHz - f) < std::abs(b.frequencyHz - f);
      });
      const m::Complex g = Reflection({nearest->resistanceOhm, nearest->reactanceOhm}, referenceOhm);
      markers.push_back({{"f", f},
                         {"label", EngineeringText(f, "Hz")},
                         {"gamma", Json::array({g.real(), -g.imag()})},
                         {"load", cli::JsonComplex({nearest->resistanceOhm, nearest->reactanceOhm})}});
    }
  }
  return Dump({{"ok", true}, {"points", std::move(points)}, {"markers", std::move(markers)}});
}

}  // namespace mirqa::platform::web::designer
