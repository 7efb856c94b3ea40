// STUB: to be replaced.
#include "console/numeric_mask.h"
namespace mirqa::console {
std::string FormatWithMask(std::string_view mask, std::initializer_list<MaskValue>) { return std::string(mask); }
}  // namespace mirqa::console
