// STUB: to be replaced.
#include "microstrip/microstrip_screen.h"
namespace mirqa::microstrip {
void RunMicrostripScreen(console::Console&, MicrostripRefs) {}
}  // namespace mirqa::microstrip
