// Where a subcommand writes and which data file it reads.
#pragma once

#include <ostream>
#include <string>

#include "engine/inputs/data_text.h"

namespace mirqa::app::cli {

struct Context {
  std::ostream& out;
  std::ostream& err;
  std::string dataFilePath = engine::kDataFileName;
};

}  // namespace mirqa::app::cli
