// STUB: to be replaced.
#include "console/snapshot.h"
namespace mirqa::console {
std::string ScreenText(const Console&) { return {}; }
std::string ScreenColours(const Console&) { return {}; }
std::string RowText(const Console&, int) { return {}; }
}  // namespace mirqa::console
