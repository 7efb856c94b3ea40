// What the page may ask the program for while it waits for a key: the
// line of a share link, and the exports.
#pragma once

#include <string>

#include "engine/inputs/stored_inputs.h"

namespace mirqa::platform::web {

// The bytes that answer a request of the page (page.h) for these inputs;
// empty for a request the program does not know.
std::string Answer(int request, const engine::StoredInputs& inputs);

}  // namespace mirqa::platform::web
