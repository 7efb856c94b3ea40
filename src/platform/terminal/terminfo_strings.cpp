#include "platform/terminal/terminfo_strings.h"

#include <unistd.h>

#include <term.h>

namespace mirqa::platform::terminal {

std::vector<std::string> TerminfoStrings(const char* term, const std::vector<const char*>& names) {
  std::vector<std::string> texts(names.size());
  if (term == nullptr || *term == '\0') return texts;
  TERMINAL* previous = cur_term;
  int status = 0;
  if (setupterm(term, STDOUT_FILENO, &status) != 0) {  // ERR: no such terminal type
    set_curterm(previous);
    return texts;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const char* text = tigetstr(names[i]);
    if (text != nullptr && text != reinterpret_cast<const char*>(-1)) texts[i] = text;
  }
  del_curterm(cur_term);
  set_curterm(previous);
  return texts;
}

int TerminfoNumber(const char* term, const char* name) {
  if (term == nullptr || *term == '\0') return -2;
  TERMINAL* previous = cur_term;
  int status = 0;
  if (setupterm(term, STDOUT_FILENO, &status) != 0) {
    set_curterm(previous);
    return -2;
  }
  const int value = tigetnum(name);  // -1 absent, -2 not a numeric capability
  del_curterm(cur_term);
  set_curterm(previous);
  return value < 0 ? -1 : value;
}

}  // namespace mirqa::platform::terminal
