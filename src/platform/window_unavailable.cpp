// Builds without SDL2 have no desktop window; the caller falls back to the
// terminal or reports the reason.
#ifndef MIRQA_HAVE_WINDOW
#include "platform/presentations.h"

namespace mirqa::platform {

std::unique_ptr<console::Presentation> MakeWindowPresentation(std::string& whyNot) {
  whyNot = "this build has no window presentation (SDL2 was not found at build time)";
  return nullptr;
}

}  // namespace mirqa::platform
#endif
