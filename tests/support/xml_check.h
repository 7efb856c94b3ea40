// Enough of XML for a generated file: one declaration, then elements whose
// attribute values are quoted, each closed in order, and text without markup.
#pragma once

#include <string>

namespace mirqa::testing {

bool WellFormedXml(const std::string& xml);

}  // namespace mirqa::testing
