// STUB: to be replaced.
#include "console/cp437.h"
namespace mirqa::console {
char32_t Cp437ToUnicode(std::uint8_t code) { return code; }
std::string Cp437ToUtf8(std::uint8_t code) { return std::string(1, static_cast<char>(code)); }
}  // namespace mirqa::console
