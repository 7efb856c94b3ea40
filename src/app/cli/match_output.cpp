#include "app/cli/match_output.h"

#include <cmath>
#include <cstdio>

#include "engine/format/engineering_text.h"
#include "engine/format/float_chars.h"

namespace mirqa::app::cli {
namespace {

namespace m = engine::match;

void DumpTo(const Json& json, int indent, int depth, std::string& text) {
  const auto newline = [&](int level) {
    if (indent < 0) return;
    text += '\n';
    text.append(static_cast<std::size_t>(indent * level), ' ');
  };
  if (json.is_number_float()) {
    const double value = json.get<double>();
    text += std::isfinite(value) ? engine::ShortestDouble(value) : "null";
  } else if (json.is_object() && !json.empty()) {
    text += '{';
    bool first = true;
    for (const auto& [key, value] : json.items()) {
      if (!first) text += ',';
      first = false;
      newline(depth + 1);
      text += Json(key).dump() + (indent < 0 ? ":" : ": ");
      DumpTo(value, indent, depth + 1, text);
    }
    newline(depth);
    text += '}';
  } else if (json.is_array() && !json.empty()) {
    // Short arrays of numbers ([re, im]) stay on one line.
    const bool inline_ = json.size() <= 2 && json.front().is_number();
    text += '[';
    for (std::size_t k = 0; k < json.size(); ++k) {
      if (k > 0) text += inline_ && indent >= 0 ? ", " : ",";
      if (!inline_) newline(depth + 1);
      DumpTo(json[k], indent, depth + 1, text);
    }
    if (!inline_) newline(depth);
    text += ']';
  } else {
    text += json.dump();
  }
}

std::string SweepTable(const std::vector<m::SweepPoint>& sweep) {
  std::string text = "   f              |\xCE\x93|      return loss   SWR\n";
  for (const m::SweepPoint& p : sweep) {
    char row[160];
    std::snprintf(row, sizeof row, "   %-14s %-10.4f %8.2f dB   %.3f\n", engine::EngineeringText(p.f, "Hz", 4).c_str(),
                  p.match.gammaMag, p.match.returnLossDb, p.match.swr);
    text += row;
  }
  return text;
}

Json SweepJson(const std::vector<m::SweepPoint>& sweep) {
  Json points = Json::array();
  for (const m::SweepPoint& p : sweep) {
    points.push_back({{"f", JsonDouble(p.f)},
                      {"gammaMag", JsonDouble(p.match.gammaMag)},
                      {"returnLossDb", JsonDouble(p.match.returnLossDb)},
                      {"swr", JsonDouble(p.match.swr)}});
  }
  return points;
}

std::vector<m::SweepPoint> SweepOf(const MatchSolution& solution, const MatchReport& report, const Span& span) {
  return m::Sweep(*solution.built, report.source, span.start, span.stop, span.points);
}

std::string CsvComment(const MatchReport& report) {
  return "# mirqa " + std::string(kVersion) + "; match model: " + std::string(report.model) + "\n";
}

}  // namespace

Json JsonDouble(double value) {
  if (!std::isfinite(value)) return nullptr;
  return value;
}

Json JsonComplex(m::Complex z) { return Json::array({JsonDouble(z.real()), JsonDouble(z.imag())}); }

std::string DumpJson(const Json& json, int indent) {
  std::string text;
  DumpTo(json, indent, 0, text);
  return text;
}

std::string CsvNumber(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return engine::ShortestDouble(value);
}

std::string MatchReportText(const MatchReport& report, Format format, const std::optional<Span>& span) {
  std::string out;
  switch (format) {
    case Format::Text: {
      out += report.heading;
      std::size_t number = 1;
      for (const MatchSolution& solution : report.solutions) {
        out += "\n" + std::to_string(number++) + ". " + solution.text;
        if (span) out += SweepTable(SweepOf(solution, report, *span));
      }
      if (report.solutions.empty()) out += "\nno solution\n";
      break;
    }
    case Format::Json:
    case Format::JsonLines: {  // one report: one object either way
      Json solutions = Json::array();
      for (const MatchSolution& solution : report.solutions) {
        Json json = solution.json;
        if (span) json["sweep"] = SweepJson(SweepOf(solution, report, *span));
        solutions.push_back(std::move(json));
      }
      const Json whole = {{"model", report.model},
                          {"version", kVersion},
                          {"inputs", report.inputs},
                          {"solutions", std::move(solutions)}};
      out += DumpJson(whole, 2) + "\n";
      break;
    }
    case Format::Csv: {
      out += CsvComment(report);
      if (!span) {
        out += report.csvHeader + "\n";
        std::size_t number = 1;
        for (const MatchSolution& solution : report.solutions) {
          out += std::to_string(number++);
          for (const std::string& cell : solution.csv) out += "," + cell;
          out += "\n";
        }
        break;
      }
      out += "solution,f/Hz,gammaMag,returnLossDb/dB,swr\n";
      std::size_t number = 1;
      for (const MatchSolution& solution : report.solutions) {
        for (const m::SweepPoint& p : SweepOf(solution, report, *span)) {
          out += std::to_string(number) + "," + CsvNumber(p.f) + "," + CsvNumber(p.match.gammaMag) + "," +
                 CsvNumber(p.match.returnLossDb) + "," + CsvNumber(p.match.swr) + "\n";
        }
        ++number;
      }
      break;
    }
  }
  return out;
}

}  // namespace mirqa::app::cli
