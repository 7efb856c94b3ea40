#include "app/cli/planar_commands.h"

#include <CLI/CLI.hpp>
#include <functional>
#include <vector>

#include "app/cli/named_models.h"
#include "app/cli/output.h"
#include "engine/cpw/coplanar.h"
#include "engine/stripline/stripline.h"

namespace mirqa::app::cli {
namespace {

using engine::quantity::Kind;

constexpr std::string_view kStriplineModels =
    "Models (chosen by t; eeff is er):\n"
    "  t = 0  Cohn 1954, the exact conformal mapping with complete elliptic integrals (any w/b)\n"
    "  t > 0  Wheeler 1978, the strip widened for its thickness (within 0.5 % for w/(b - t) <= 10)";
constexpr std::string_view kCpwModels =
    "Models:\n"
    "  cpw             conformal mapping with complete elliptic integrals (by the arithmetic-geometric mean) on a "
    "substrate of height h, and the thickness correction (Gupta, Garg, Bahl and Bhartia 1996, after Wen 1969; t < s)\n"
    "  cpw --grounded  the same with a ground plane under the substrate, conductor-backed CPW (Gupta et al. 1996)";
constexpr std::string_view kPlanarFooter =
    " left out come from mirqa2.dat when it reads cleanly, otherwise from the program's defaults, as does w when "
    "neither --w nor --zo is given. JSON and CSV figures are in SI units (m, ohm, dB/m). Exit status: 0 when done, 1 "
    "when no width reaches the wanted Zo, 2 for a usage error.";

// The help's end: the models, then which inputs the data file supplies.
std::string Footer(std::string_view models, std::string_view stored) {
  return std::string(models) +
         "\n\nA length is in mm and a thickness in um unless a unit is given (1.6mm, 62mil, 35um). " +
         std::string(stored) + std::string(kPlanarFooter);
}

// An option given, or the stored input of the screens in its screen unit.
double GivenOr(const std::optional<std::string>& text, std::string_view option, float stored, Kind kind,
               const Range& range, std::string_view name) {
  if (text) return ParseSi(option, *text, kind, range, name);
  const double value = ToSi(stored, kind);
  RequireInRange(range, static_cast<long double>(stored), std::string(option) + " (from mirqa2.dat or the defaults)",
                 name);
  return value;
}

void AddWidthOrZo(CLI::App& command, std::optional<std::string>& w, std::optional<std::string>& zo) {
  CLI::Option* width = command.add_option("--w", w, "strip width (mm, or with a unit)")->type_name("LENGTH");
  command.add_option("--zo", zo, "the wanted Zo: find the width that gives it (ohm)")
      ->type_name("OHM")
      ->excludes(width);
}

struct Planar {
  std::vector<engine::ModelSource> sources;
  Json inputs;
  std::function<engine::PlanarFigures(double w)> analyse;
  double narrowest = 0, widest = 0;
};

// The analysis of a geometry as a function of its strip width alone.
template <typename Geometry>
std::function<engine::PlanarFigures(double)> AtWidth(const Geometry& g,
                                                     engine::PlanarFigures (*analyse)(const Geometry&)) {
  return [g, analyse](double w) {
    Geometry at = g;
    at.w = w;
    return analyse(at);
  };
}

// The width given (or stored) or synthesised, and its figures in the chosen form.
void WritePlanar(const Planar& planar, const std::optional<std::string>& zoText, double w, const CommonOptions& common,
                 const Context& ctx) {
  std::optional<double> synthesised;
  Json inputs = planar.inputs;
  if (zoText) {
    const double zo = ParseSi("--zo", *zoText, Kind::Impedance, kAboveZero, "Zo");
    inputs["zo"] = SiNumber(zo);
    synthesised = SynthesisedOrFail([&](double width) { return planar.analyse(width).zo; }, zo, planar.narrowest,
                                    planar.widest, *zoText);
    w = *synthesised;
  } else {
    inputs["w"] = SiNumber(w);
  }
  const engine::PlanarFigures figures = planar.analyse(w);
  WarningLines(ctx.err).Add(figures.warnings);
  const Format format = ChosenFormat(common);
  PointWriter writer(ctx.out, format, false, PlanarCsvHeader(false), true, NamedCsvComment(planar.sources));
  writer.Write(
      [&] {
        return Json{{"model", NamedModelJson(planar.sources)},
                    {"version", kVersion},
                    {"inputs", inputs},
                    {"results", PlanarResultsJson(figures, synthesised)},
                    {"warnings", WarningsJson(figures.warnings)}};
      },
      [&] { return PlanarCsvRow(figures, w); }, [&] { return SourcesText(planar.sources) + PlanarText(figures, w); });
  writer.Finish();
}

}  // namespace

CLI::App* AddStriplineCommand(CLI::App& app, StriplineOptions& options) {
  CLI::App* command = app.add_subcommand(
      "stripline", "Zo of a strip centred between two ground planes, or its width for a wanted Zo");
  command->add_option("--er", options.er, "relative permittivity of the dielectric")->type_name("RATIO");
  command->add_option("--b", options.b, "distance between the ground planes (mm, or with a unit)")
      ->type_name("LENGTH")
      ->required();
  command->add_option("--t", options.t, "strip thickness (um, or with a unit; 0: Cohn's exact formula)")
      ->type_name("THICKNESS");
  AddWidthOrZo(*command, options.w, options.zo);
  AddCommonOptions(*command, options.common);
  command->footer(Footer(kStriplineModels, "Er and t"));
  return command;
}

CLI::App* AddCpwCommand(CLI::App& app, CpwOptions& options) {
  CLI::App* command =
      app.add_subcommand("cpw", "Zo of a coplanar waveguide, with or without a ground plane under the substrate, "
                                "or its strip width for a wanted Zo");
  command->add_option("--er", options.er, "relative permittivity of the substrate")->type_name("RATIO");
  command->add_option("--h", options.h, "substrate height (mm, or with a unit)")->type_name("LENGTH");
  command->add_option("--t", options.t, "conductor thickness (um, or with a unit)")->type_name("THICKNESS");
  command->add_option("--s", options.s, "gap between the strip and each coplanar ground (mm, or with a unit)")
      ->type_name("LENGTH")
      ->required();
  command->add_flag("--grounded", options.grounded, "a ground plane under the substrate (conductor-backed CPW)");
  AddWidthOrZo(*command, options.w, options.zo);
  AddCommonOptions(*command, options.common);
  command->footer(Footer(kCpwModels, "Er, h and t"));
  return command;
}

void RunStripline(const StriplineOptions& options, const Context& ctx) {
  const engine::StoredInputs stored = StartingInputs(options.common, ctx.dataFilePath);
  engine::stripline::Geometry g;
  g.er = GivenOr(options.er, "--er", stored.er, Kind::Plain, kOneOrMore, "Er");
  g.b = ParseSi("--b", *options.b, Kind::Length, kAboveZero, "b");
  g.t = GivenOr(options.t, "--t", stored.t, Kind::Thickness, kZeroOrMore, "t");
  if (!(g.b > g.t)) throw UsageError(Quoted("--b", *options.b) + ": b must be above the strip thickness t");
  const double w = options.zo ? 0 : GivenOr(options.w, "--w", stored.w, Kind::Length, kAboveZero, "w");
  Planar planar{{engine::stripline::StriplineSource(g.t)},
                {{"er", SiNumber(g.er)}, {"b", SiNumber(g.b)}, {"t", SiNumber(g.t)}},
                AtWidth(g, engine::stripline::AnalyseStripline),
                engine::stripline::kNarrowestRatio * g.b, engine::stripline::kWidestRatio * g.b};
  WritePlanar(planar, options.zo, w, options.common, ctx);
}

void RunCpw(const CpwOptions& options, const Context& ctx) {
  const engine::StoredInputs stored = StartingInputs(options.common, ctx.dataFilePath);
  engine::cpw::Geometry g;
  g.er = GivenOr(options.er, "--er", stored.er, Kind::Plain, kOneOrMore, "Er");
  g.h = GivenOr(options.h, "--h", stored.h, Kind::Length, kAboveZero, "h");
  g.t = GivenOr(options.t, "--t", stored.t, Kind::Thickness, kZeroOrMore, "t");
  g.s = ParseSi("--s", *options.s, Kind::Length, kAboveZero, "s");
  g.grounded = options.grounded;
  const double w = options.zo ? 0 : GivenOr(options.w, "--w", stored.w, Kind::Length, kAboveZero, "w");
  Planar planar{{engine::cpw::CoplanarSource(g.grounded)},
                {{"er", SiNumber(g.er)},
                 {"h", SiNumber(g.h)},
                 {"t", SiNumber(g.t)},
                 {"s", SiNumber(g.s)},
                 {"grounded", g.grounded}},
                AtWidth(g, engine::cpw::AnalyseCoplanar),
                engine::cpw::kNarrowestRatio * g.s, engine::cpw::kWidestRatio * g.s};
  WritePlanar(planar, options.zo, w, options.common, ctx);
}

}  // namespace mirqa::app::cli
