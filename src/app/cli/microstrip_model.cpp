#include "app/cli/microstrip_model.h"

#include <CLI/CLI.hpp>
#include <vector>

#include "app/cli/named_models.h"
#include "app/cli/output.h"
#include "engine/format/float_chars.h"
#include "engine/microstrip/hammerstad_jensen.h"

namespace mirqa::app::cli {
namespace {

using engine::quantity::Kind;
namespace ms = engine::microstrip;

constexpr double kMicrometresPerMil = 25.4;

// A length option in metres: a bare number in mm (um for a thickness), or
// in mils with --units mils, as the classic model reads it.
double LengthSi(std::string_view option, const std::string& text, bool mils, bool thickness, const Range& range,
                std::string_view name) {
  const bool bare = engine::quantity::ParseQuantity(text, Kind::Plain).has_value();
  if (mils && bare) return ParseSi(option, text, Kind::Plain, range, name) * kMicrometresPerMil / 1e6;
  return ParseSi(option, text, thickness ? Kind::Thickness : Kind::Length, range, name);
}

struct NamedSetup {
  ms::Geometry geometry;
  double dw = 0;
  int n = 1;
  ms::Conditions conditions;
  Json inputs;
};

NamedSetup SetupFrom(const CommonOptions& common, const MicrostripValues& values, const MicrostripModelOptions& model,
                     const std::string& dataFilePath) {
  const engine::StoredInputs stored = StartingInputs(common, dataFilePath);
  // The classic reading first: it refuses what no model takes, in the same words.
  const MicrostripSetup classic = MicrostripSetupFrom(stored, values);
  const bool mils = values.units == "mils";
  const auto length = [&](const std::optional<std::string>& text, std::string_view option, float storedValue,
                          bool thickness, const Range& range, std::string_view name) {
    if (text) return LengthSi(option, *text, mils, thickness, range, name);
    return ToSi(storedValue, thickness ? Kind::Thickness : Kind::Length);
  };
  NamedSetup setup;
  ms::Geometry& g = setup.geometry;
  g.er = values.er ? ParseSi("--er", *values.er, Kind::Plain, kOneOrMore, "Er") : classic.er;
  g.h = length(values.h, "--h", stored.h, false, kAboveZero, "h");
  g.t = length(values.t, "--t", stored.t, true, kZeroOrMore, "t");
  g.w = length(values.w, "--w", stored.w, false, kAboveZero, "w");
  setup.dw = length(values.dw, "--dw", stored.dw, false, kAnyValue, "dw");
  setup.n = classic.n;
  setup.inputs = {{"er", SiNumber(g.er)}, {"h", SiNumber(g.h)}, {"t", SiNumber(g.t)}};

  if (model.f) {
    setup.conditions.frequencyHz = ParseSi("--f", *model.f, Kind::Frequency, kAboveZero, "f");
    setup.inputs["f"] = SiNumber(*setup.conditions.frequencyHz);
  }
  if (model.tand || model.sigma || model.roughness) {
    ms::Losses losses;
    if (model.tand) losses.tanDelta = ParseSi("--tand", *model.tand, Kind::Plain, kZeroOrMore, "tan d");
    if (model.sigma) losses.conductivity = ParseSi("--sigma", *model.sigma, Kind::Plain, kAboveZero, "conductivity");
    if (model.roughness) {
      losses.roughnessRms = ParseSi("--roughness", *model.roughness, Kind::Thickness, kZeroOrMore, "roughness");
    }
    if (!model.f) {
      const std::string option = model.tand ? "--tand" : model.sigma ? "--sigma" : "--roughness";
      throw UsageError(option + ": the loss is worked out at a frequency: give --f as well");
    }
    setup.conditions.losses = losses;
    setup.inputs["tand"] = SiNumber(losses.tanDelta);
    setup.inputs["sigma"] = SiNumber(losses.conductivity);
    setup.inputs["roughness"] = SiNumber(losses.roughnessRms);
  }
  return setup;
}

Json PointJson(const std::vector<engine::ModelSource>& sources, Json inputs, const engine::PlanarFigures& figures,
               std::optional<double> synthesised) {
  return Json{{"model", NamedModelJson(sources)},
              {"version", kVersion},
              {"inputs", std::move(inputs)},
              {"results", PlanarResultsJson(figures, synthesised)},
              {"warnings", WarningsJson(figures.warnings)}};
}

ms::Geometry WithWidth(ms::Geometry g, double w) {
  g.w = w;
  return g;
}

}  // namespace

void AddMicrostripModelOptions(CLI::App& command, MicrostripModelOptions& options) {
  command.add_option("--model", options.model, "classic (default) or hj1980; see Models below")
      ->check(CLI::IsMember({"classic", "hj1980"}).description(""))
      ->type_name("classic|hj1980");
  command.add_option("--f", options.f, "hj1980: frequency for the dispersion and the loss (MHz, or with a unit)")
      ->type_name("FREQ");
  command.add_option("--tand", options.tand, "hj1980: loss tangent of the substrate, for the dielectric loss")
      ->type_name("D");
  command.add_option("--sigma", options.sigma, "hj1980: conductivity of the strip (S/m; default copper, 5.8e7)")
      ->type_name("S_PER_M");
  command.add_option("--roughness", options.roughness,
                     "hj1980: RMS surface roughness of the strip (um, or with a unit), for the conductor loss")
      ->type_name("LENGTH");
}

std::string MicrostripModelsHelp() {
  return "Models:\n"
         "  classic  Hammerstad's 1975 equations as the microstrip screen computes them, in its digits "
         "(0.05 <= w/h <= 20)\n"
         "  hj1980   Hammerstad and Jensen 1980 with its thickness correction, double precision "
         "(0.01 <= w/h <= 100, er <= 128); with --f, Kirschning and Jansen 1982 eeff(f) and Jansen and Kirschning "
         "1983 Zo(f), both on the thickness-corrected width (0.1 <= w/h <= 100, er <= 20, h/lambda0 <= 0.13); "
         "with --tand, --sigma or --roughness, the dielectric and conductor loss in dB/m (Hammerstad's roughness "
         "factor). JSON figures in SI units.";
}

void RefuseNamedOptionsForClassic(const MicrostripModelOptions& options) {
  if (options.Named()) return;
  const std::pair<const std::optional<std::string>*, std::string_view> named[] = {
      {&options.f, "--f"}, {&options.tand, "--tand"}, {&options.sigma, "--sigma"}, {&options.roughness, "--roughness"}};
  for (const auto& [text, option] : named) {
    if (*text) throw UsageError(std::string(option) + ": only with --model hj1980");
  }
}

void RunNamedMicrostrip(const CommonOptions& common, const MicrostripValues& values,
                        const MicrostripModelOptions& model, const Context& ctx) {
  const NamedSetup setup = SetupFrom(common, values, model, ctx.dataFilePath);
  const std::vector<engine::ModelSource> sources = ms::HammerstadJensenSources(setup.conditions);
  const Format format = ChosenFormat(common);
  PointWriter writer(ctx.out, format, true, PlanarCsvHeader(setup.conditions.losses.has_value()), true,
                     NamedCsvComment(sources));
  if (format == Format::Text) ctx.out << SourcesText(sources) << "\n";
  WarningLines warnings(ctx.err);
  for (int row = 0; row < setup.n; ++row) {
    const double w = setup.geometry.w + row * setup.dw;
    if (!(w > 0)) {
      writer.Finish();
      throw Failure("row " + std::to_string(row + 1) + ": the width " + engine::ShortestDouble(w) +
                    " m is not above 0");
    }
    const engine::PlanarFigures figures = ms::AnalyseHammerstadJensen(WithWidth(setup.geometry, w), setup.conditions);
    warnings.Add(figures.warnings);
    Json inputs = setup.inputs;
    inputs["w"] = SiNumber(w);
    writer.Write([&] { return PointJson(sources, inputs, figures, std::nullopt); },
                 [&] { return PlanarCsvRow(figures, w); }, [&] { return PlanarText(figures, w); });
  }
  writer.Finish();
}

void RunNamedSynth(const CommonOptions& common, const MicrostripValues& values, const MicrostripModelOptions& model,
                   const std::string& zoText, const Context& ctx) {
  const NamedSetup setup = SetupFrom(common, values, model, ctx.dataFilePath);
  const double zo = ParseSi("--zo", zoText, Kind::Impedance, kAboveZero, "Zo");
  const auto zoOfWidth = [&](double w) {
    return ms::AnalyseHammerstadJensen(WithWidth(setup.geometry, w), setup.conditions).zo;
  };
  const double h = setup.geometry.h;
  const double w = SynthesisedOrFail(zoOfWidth, zo, ms::kNarrowestRatio * h, ms::kWidestRatio * h, zoText);
  const engine::PlanarFigures figures = ms::AnalyseHammerstadJensen(WithWidth(setup.geometry, w), setup.conditions);
  WarningLines(ctx.err).Add(figures.warnings);
  const std::vector<engine::ModelSource> sources = ms::HammerstadJensenSources(setup.conditions);
  Json inputs = setup.inputs;
  inputs["zo"] = SiNumber(zo);
  PointWriter writer(ctx.out, ChosenFormat(common), false, PlanarCsvHeader(figures.loss.has_value()), true,
                     NamedCsvComment(sources));
  writer.Write([&] { return PointJson(sources, inputs, figures, w); }, [&] { return PlanarCsvRow(figures, w); },
               [&] { return SourcesText(sources) + PlanarText(figures, w); });
  writer.Finish();
}

}  // namespace mirqa::app::cli
