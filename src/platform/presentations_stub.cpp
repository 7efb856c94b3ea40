// STUB: replaced by the terminal and window presentations.
#include "platform/presentations.h"
namespace mirqa::platform {
std::unique_ptr<console::Presentation> MakeWindowPresentation(std::string& whyNot) { whyNot = "not built"; return nullptr; }
std::unique_ptr<console::Presentation> MakeTerminalPresentation(std::string& whyNot) { whyNot = "not built"; return nullptr; }
}  // namespace mirqa::platform
