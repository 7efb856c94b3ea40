#include "platform/terminal/terminfo_strings.h"

#include <unistd.h>

#include <term.h>

#include <optional>

#include "support/libraries/run_time_library.h"

namespace mirqa::platform::terminal {
namespace {

// terminfo's library is opened when a terminal is first looked up, not
// linked: a key script or a subcommand never needs it, and loading it costs
// every start of the program about a third of a millisecond and a few
// hundred kilobytes of memory. Only its header is used at build time, so
// every entry has the type the header declares.
struct TerminfoLibrary {
  decltype(&::setupterm) setupterm = nullptr;
  decltype(&::tigetstr) tigetstr = nullptr;
  decltype(&::tigetnum) tigetnum = nullptr;
  decltype(&::set_curterm) set_curterm = nullptr;
  decltype(&::del_curterm) del_curterm = nullptr;
  TERMINAL** cur_term = nullptr;
};

// Debian's libtinfo; elsewhere terminfo may live in ncurses itself.
std::optional<TerminfoLibrary> OpenTerminfo() {
  for (const char* file : {"libtinfo.so.6", "libncursesw.so.6", "libncurses.so.6"}) {
    std::optional<support::RunTimeLibrary> library = support::RunTimeLibrary::Open(file);
    if (!library) continue;
    TerminfoLibrary api;
    library->Bind("setupterm", api.setupterm);
    library->Bind("tigetstr", api.tigetstr);
    library->Bind("tigetnum", api.tigetnum);
    library->Bind("set_curterm", api.set_curterm);
    library->Bind("del_curterm", api.del_curterm);
    library->Bind("cur_term", api.cur_term);
    if (library->Missing().empty()) return api;
    library->Close();
  }
  return std::nullopt;
}

// Without the library every terminal type counts as unknown, and the keys
// are read by their common sequences alone.
const TerminfoLibrary* Terminfo() {
  static const std::optional<TerminfoLibrary> library = OpenTerminfo();
  return library ? &*library : nullptr;
}

// Runs look(api) with term set up as the current terminal, and puts the
// previous one back; false when term is not known.
template <typename Look>
bool WithTerminal(const char* term, Look look) {
  const TerminfoLibrary* api = Terminfo();
  if (api == nullptr || term == nullptr || *term == '\0') return false;
  TERMINAL* previous = *api->cur_term;
  int status = 0;
  if (api->setupterm(term, STDOUT_FILENO, &status) != 0) {  // ERR: no such terminal type
    api->set_curterm(previous);
    return false;
  }
  look(*api);
  api->del_curterm(*api->cur_term);
  api->set_curterm(previous);
  return true;
}

}  // namespace

std::vector<std::string> TerminfoStrings(const char* term, const std::vector<const char*>& names) {
  std::vector<std::string> texts(names.size());
  WithTerminal(term, [&](const TerminfoLibrary& api) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      const char* text = api.tigetstr(names[i]);
      if (text != nullptr && text != reinterpret_cast<const char*>(-1)) texts[i] = text;
    }
  });
  return texts;
}

int TerminfoNumber(const char* term, const char* name) {
  int value = -1;
  if (!WithTerminal(term, [&](const TerminfoLibrary& api) { value = api.tigetnum(name); })) return -2;
  return value < 0 ? -1 : value;  // tigetnum: -1 absent, -2 not a numeric capability
}

}  // namespace mirqa::platform::terminal
