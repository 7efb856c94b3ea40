// The six inputs of the main screen as options and sweep names.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/inputs/stored_inputs.h"
#include "engine/quantity/quantity.h"

namespace CLI {
class App;
}

namespace mirqa::app::cli {

enum class LineInput { Zo, S, Rs, Xs, F, Vf };

struct LineInputInfo {
  LineInput input;
  std::string_view name;    // sweep name; the option is "--" + name
  std::string_view help;
  std::string_view typeName;  // in --help
  engine::quantity::Kind kind;
};

std::span<const LineInputInfo> LineInputTable();
const LineInputInfo* FindLineInput(std::string_view name);

// The texts given for the six inputs, read after parsing.
struct LineValues {
  std::optional<std::string> zo, s, rs, xs, f, vf;
};

void AddLineInputOptions(CLI::App& command, LineValues& values);

// Sets one input as its entry on the main screen sets it: an entry of f
// also sets the working frequency. Throws a usage error naming what (the
// option and its text) when the value is not a physical one: a Zo or f of
// 0 or below, a negative Rs, a vf outside (0, 1].
void SetLineInput(engine::StoredInputs& inputs, LineInput input, float value, const std::string& what);

// The given options over the starting inputs.
engine::StoredInputs WithLineValues(engine::StoredInputs inputs, const LineValues& values);

}  // namespace mirqa::app::cli
