// STUB: to be replaced.
#include "console/number_text.h"
namespace mirqa::console {
std::optional<LeadingNumber> ParseLeadingNumber(std::string_view) { return std::nullopt; }
float ToStoredFloat(long double v) { return static_cast<float>(v); }
std::int16_t ToStoredInteger(long double v) { return static_cast<std::int16_t>(v); }
std::optional<long double> ParseEntryLine(std::string_view) { return 0.0L; }
}  // namespace mirqa::console
