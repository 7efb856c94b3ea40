// The earlier printf-based mask formatter, the oracle of the comparison test.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/format/numeric_mask.h"

namespace mirqa::engine::reference {

std::string ReferenceFormatWithMask(std::string_view mask, std::initializer_list<MaskValue> values);

}  // namespace mirqa::engine::reference
