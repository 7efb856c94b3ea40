// Numbers for machines: the shortest decimal text that reads back to the
// same float, for JSON and CSV, and the program's name for its models.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace mirqa::app::cli {

// Objects keep their members in the order written.
using Json = nlohmann::ordered_json;

// The program's version, as --version prints it.
extern const char* const kVersion;

// The methods behind the figures, named in every JSON object and CSV file.
inline constexpr std::string_view kLineModel =
    "lossless line: reflection coefficient turned by 12.566 rad (4 pi) per wavelength";
inline constexpr std::string_view kMicrostripModel =
    "Hammerstad's equations with the width corrected for the trace thickness (0.05 <= w/h <= 20)";

// "50", "0.543", "1e-05": the shortest text that reads back to value.
// Not finite: "nan".
std::string ShortestText(float value);

// The same number for JSON (a double that prints with those digits), or
// null when it is not finite.
Json JsonNumber(float value);

// {"line": ..., "microstrip": ...}
Json ModelJson();

// "# mirqa 0.1.0; line model: ...; microstrip model: ..."
std::string CsvCommentLine();

// A code page 437 text (the screens' units and signs) as UTF-8.
std::string Utf8(std::string_view cp437);

}  // namespace mirqa::app::cli
