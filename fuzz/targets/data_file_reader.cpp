// mirqa2.dat as anyone may have typed it: the reader never fails badly, and
// what it reads, written and read again, stays the same to the seven
// significant digits the file keeps.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/inputs/data_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mirqa::engine;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto inputs = ParseStoredInputs(text);
  if (!inputs) return 0;
  const std::string line = FormatStoredInputs(*inputs);
  const auto again = ParseStoredInputs(line);
  if (!again) std::abort();
  const float before[] = {inputs->zo, inputs->sLambda, inputs->rs, inputs->xs, inputs->f, inputs->fWork,
                          inputs->vf, inputs->tuneIncrement, inputs->er, inputs->h, inputs->t, inputs->w,
                          inputs->dw};
  const float after[] = {again->zo, again->sLambda, again->rs, again->xs, again->f, again->fWork, again->vf,
                         again->tuneIncrement, again->er, again->h, again->t, again->w, again->dw};
  for (std::size_t i = 0; i < std::size(before); ++i) {
    if (!std::isfinite(after[i])) std::abort();
    if (std::fabs(static_cast<double>(after[i]) - before[i]) > 1e-6 * std::fabs(static_cast<double>(before[i])) &&
        std::fabs(static_cast<double>(before[i])) > 1e-37) {
      std::abort();
    }
  }
  if (again->n != inputs->n) std::abort();
  return 0;
}
