// STUB: to be replaced.
#include "help/information_pages.h"
namespace mirqa::help {
void ShowInformationPages(console::Console&) {}
}  // namespace mirqa::help
