// mirqa2.dat: one line of fourteen comma-separated numbers, CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/records.h"

namespace mirqa::app {

inline constexpr const char* kDataFileName = "mirqa2.dat";

// The line the program writes, with its CR LF.
std::string FormatStoredInputs(const StoredInputs& inputs);

// One real as the file writes it: 7 significant digits, no trailing zeros.
std::string FormatFileReal(float value);

// Reads the first fourteen fields; nullopt when the text is not a readable
// file (ends before the 14th field begins, or N out of range).
std::optional<StoredInputs> ParseStoredInputs(std::string_view text);

// Reads the file at path; nullopt when it cannot be opened or read. Reads
// a bounded amount, so a device or a never-ending pipe cannot hang start-up.
std::optional<StoredInputs> ReadStoredInputsFile(const std::string& path);

// Writes the file so that a failure never loses the previous one: a
// temporary file in the same directory, flushed, then renamed over it.
// Throws console::DeviceError ("Disk full", "Path/File access error").
void WriteStoredInputsFile(const std::string& path, const StoredInputs& inputs);

}  // namespace mirqa::app
