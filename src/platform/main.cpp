#include "app/program_run.h"
#include "console/console.h"
int main() {
  mirqa::console::Console console;
  return mirqa::app::RunProgram(console);
}
