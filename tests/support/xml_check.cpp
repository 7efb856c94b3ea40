#include "support/xml_check.h"

#include <cctype>
#include <vector>

namespace mirqa::testing {
namespace {

bool NameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '-' || c == '_'; }

}  // namespace

bool WellFormedXml(const std::string& xml) {
  if (xml.rfind("<?xml", 0) != 0) return false;
  std::size_t at = xml.find("?>");
  if (at == std::string::npos) return false;
  at += 2;
  std::vector<std::string> open;
  bool hadRoot = false;
  auto skipSpace = [&] {
    while (at < xml.size() && std::isspace(static_cast<unsigned char>(xml[at]))) ++at;
  };
  auto name = [&] {
    const std::size_t from = at;
    while (at < xml.size() && NameCharacter(xml[at])) ++at;
    return xml.substr(from, at - from);
  };
  while (at < xml.size()) {
    if (xml[at] != '<') {
      if (xml[at] == '&' || xml[at] == '>' || (open.empty() && !std::isspace(static_cast<unsigned char>(xml[at]))))
        return false;
      ++at;
      continue;
    }
    ++at;
    const bool closing = at < xml.size() && xml[at] == '/';
    if (closing) ++at;
    const std::string element = name();
    if (element.empty()) return false;
    skipSpace();
    while (!closing && at < xml.size() && NameCharacter(xml[at])) {
      name();
      if (xml.compare(at, 2, "=\"") != 0) return false;
      const std::size_t end = xml.find('"', at + 2);
      if (end == std::string::npos || xml.find_first_of("<&", at + 2) < end) return false;
      at = end + 1;
      skipSpace();
    }
    const bool empty = !closing && xml.compare(at, 2, "/>") == 0;
    if (empty) ++at;
    if (at >= xml.size() || xml[at] != '>') return false;
    ++at;
    if (closing) {
      if (open.empty() || open.back() != element) return false;
      open.pop_back();
    } else {
      if (open.empty() && hadRoot) return false;
      hadRoot = true;
      if (!empty) open.push_back(element);
    }
  }
  return hadRoot && open.empty();
}

}  // namespace mirqa::testing
