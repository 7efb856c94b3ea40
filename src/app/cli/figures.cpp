#include "app/cli/figures.h"

#include <cmath>
#include <cstdlib>

#include "console/text/cp437.h"

namespace mirqa::app::cli {

// A float's shortest digits have at most 9 significant figures, so the
// double nearest to them prints with exactly those digits again.
Json JsonNumber(float value) {
  if (!std::isfinite(value)) return nullptr;
  return std::strtod(ShortestText(value).c_str(), nullptr);
}

Json ModelJson() { return {{"line", kLineModel}, {"microstrip", kMicrostripModel}}; }

std::string Utf8(std::string_view cp437) {
  std::string text;
  for (const char c : cp437) text += console::Cp437ToUtf8(static_cast<std::uint8_t>(c));
  return text;
}

}  // namespace mirqa::app::cli
