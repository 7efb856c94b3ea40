// The text of mirqa2.dat: one line of fourteen comma-separated numbers, CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/inputs/stored_inputs.h"

namespace mirqa::engine {

inline constexpr const char* kDataFileName = "mirqa2.dat";

// The line the program writes, with its CR LF.
std::string FormatStoredInputs(const StoredInputs& inputs);

// One real as the file writes it: 7 significant digits, no trailing zeros.
std::string FormatFileReal(float value);

// Reads the first fourteen fields; nullopt when the text is not a readable
// file (ends before the 14th field begins, or N out of range).
std::optional<StoredInputs> ParseStoredInputs(std::string_view text);

// The same line from outside the program (a share link): only the form the
// program writes, fourteen complete numbers separated by commas and an
// optional line end, N a whole number in range; anything else is nullopt,
// so such a line is taken whole or not at all.
std::optional<StoredInputs> ParseSharedInputs(std::string_view text);

// The line a share link carries: the thirteen reals in the shortest text
// that reads back to the same float (the file's seven digits may not), then
// N, comma-separated, without a line end. ParseSharedInputs takes it.
std::string FormatSharedInputs(const StoredInputs& inputs);

}  // namespace mirqa::engine
