// STUB: to be replaced.
#include "app/data_file.h"
namespace mirqa::app {
std::string FormatStoredInputs(const StoredInputs&) { return {}; }
std::string FormatFileReal(float) { return {}; }
std::optional<StoredInputs> ParseStoredInputs(std::string_view) { return std::nullopt; }
std::optional<StoredInputs> ReadStoredInputsFile(const std::string&) { return std::nullopt; }
void WriteStoredInputsFile(const std::string&, const StoredInputs&) {}
}  // namespace mirqa::app
