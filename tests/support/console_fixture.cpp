#include "support/console_fixture.h"

#include "platform/key_script.h"

namespace mirqa::testing {

std::vector<console::Key> Keys(std::string_view script) { return platform::ParseKeyScript(script); }

void Type(console::Console& console, std::string_view script) {
  for (const console::Key key : Keys(script)) console.PushKey(key);
}

std::string Row(const console::Console& console, int row) { return console::RowText(console, row); }

std::string Columns(const console::Console& console, int row, int first, int last) {
  // Count UTF-8 characters, not bytes.
  const std::string text = Row(console, row);
  std::string out;
  int column = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = 1;
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    ++column;
    if (column >= first && column <= last) out += text.substr(i, len);
    i += len;
  }
  return out;
}

}  // namespace mirqa::testing
