#include "platform/web/browser_storage.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/web/page.h"

namespace mirqa::platform::web {

void PlaceStoredInputsFile(const std::string& path) {
  const auto line = LoadStoredLine();
  if (!line) {
    std::remove(path.c_str());
    return;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << *line;
}

bool KeepStoredInputsFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;  // the run wrote nothing and nothing was there: nothing to keep
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return KeepStoredLine(bytes);
}

}  // namespace mirqa::platform::web
