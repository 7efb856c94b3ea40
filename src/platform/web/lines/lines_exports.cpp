// The line calculators as their page calls them: a C string in, a string
// the page copies out and then frees.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/web/lines/line_calculators.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE char* mirqa_line(const char* form) {
  const std::string answer = mirqa::platform::web::lines::Line(form);
  char* copy = static_cast<char*>(std::malloc(answer.size() + 1));
  if (copy != nullptr) std::memcpy(copy, answer.c_str(), answer.size() + 1);
  return copy;
}

}
