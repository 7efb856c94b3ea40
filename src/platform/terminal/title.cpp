/*
 * Copies the text byte by byte between the title sequence's opening and its closing BEL, masking
 * control characters on the way.
 */
#include "platform/terminal/title.h"

namespace mirqa::platform::terminal {

std::string TitleSequence(std::string_view text, Charset charset) {
  std::string title = "\x1b]2;";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && charset == Charset::Ascii)) {
      title += '?';
    } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      title += '?';  // U+0080..U+009F, the C1 controls
      // Skips the pair's second byte: C2 9B gives one '?', where otherwise a raw 9B would follow
      // it.
      ++i;
    } else {
      title += static_cast<char>(byte);
    }
  }
  title += '\x07';
  return title;
}

}  // namespace mirqa::platform::terminal
