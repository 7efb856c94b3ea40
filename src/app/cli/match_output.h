// The solutions of mirqa match as text, JSON or CSV, each with its sweep
// when a span is given, and the Smith chart of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/figures.h"
#include "app/cli/inputs.h"
#include "app/cli/match_inputs.h"
#include "engine/match/network.h"

namespace mirqa::app::cli {

struct MatchSolution {
  Json json;                     // without the sweep
  std::vector<std::string> csv;  // the row's cells
  std::string text;              // the block for a person, without the sweep
  // What is swept: the network as built at f, nullopt without f.
  std::optional<engine::match::Network> built;
  // The path on the chart: the network whose elements are followed from
  // the load, at chartF.
  engine::match::Network path;
  std::string legend;
};

struct MatchReport {
  std::string_view model;
  std::string heading;  // the text's first lines, each ended
  Json inputs;
  std::string csvHeader;          // without the line feed
  engine::match::Complex source;  // the reflection is measured against it
  engine::match::Complex load;
  double chartReference = 50;         // ohm at the chart's centre
  std::string matchLabel = "source";  // the chart's name for conj(source)
  double chartF = 1;                  // Hz
  std::vector<MatchSolution> solutions;
};

// The whole report in the format, each line ended; the command line writes
// it to its output at once, the web designer hands it to its page.
std::string MatchReportText(const MatchReport& report, Format format, const std::optional<Span>& span);

// A double as JSON: its shortest round-trip text as a number, null when not
// finite.
Json JsonDouble(double value);
Json JsonComplex(engine::match::Complex z);

// JSON text with every floating-point number in the shortest form that
// reads back to the same double; indent < 0 writes one line.
std::string DumpJson(const Json& json, int indent);

// The shortest round-trip text of a double; "inf", "-inf" or "nan" when not
// finite.
std::string CsvNumber(double value);

}  // namespace mirqa::app::cli
