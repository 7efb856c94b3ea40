#include "platform/terminal/charset.h"

#include <langinfo.h>

#include <bit>
#include <cctype>
#include <clocale>
#include <string>
#include <string_view>

namespace mirqa::platform::terminal {
namespace {

// Code page 437's pictures in 0x01..0x1F (faces, suits, arrows) and its
// upper half, 0x80..0xFF, one stand-in each.
constexpr std::string_view kLowStandIns =
    " oo????*#o#????*"  // 0x00..0x0F
    "><|!PS-|^v><L-^v";  // 0x10..0x1F: triangles, arrows
constexpr std::string_view kHighStandIns =
    "CueaaaaceeeiiiAA"   // 0x80: accented letters
    "EaAooouuyOUcLYPf"   // 0x90
    "aiounNao?--?\?!<>"  // 0xA0: ... fractions as ?, guillemets
    "###|++++++|+++++"   // 0xB0: shades, then lines and corners
    "++++-++++++++-++"   // 0xC0
    "+++++++++++#####"   // 0xD0: ... and blocks
    "aBGpSsutFOOd8fen"   // 0xE0: Greek, infinity
    "=+><||/~o..vn2# ";  // 0xF0: maths, degree, no-break space
static_assert(kLowStandIns.size() == 32 && kHighStandIns.size() == 128);

constexpr std::string_view kDensity = " .:-=+*#@";

}  // namespace

Charset CharsetFromCodeset(const char* codeset) {
  if (codeset == nullptr) return Charset::Ascii;
  std::string name;
  for (const char* c = codeset; *c; ++c)
    if (*c != '-' && *c != '_') name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  return name == "utf8" ? Charset::Utf8 : Charset::Ascii;
}

Charset CharsetFromLocale() {
  const char* current = std::setlocale(LC_ALL, nullptr);
  const std::string saved = current ? current : "C";
  // All of the user's locale at once, as programs do; when one of its
  // categories names a locale that is not installed, the character type on
  // its own still tells the codeset.
  if (std::setlocale(LC_ALL, "") == nullptr) std::setlocale(LC_CTYPE, "");
  const Charset charset = CharsetFromCodeset(nl_langinfo(CODESET));
  std::setlocale(LC_ALL, saved.c_str());
  return charset;
}

char AsciiStandIn(std::uint8_t code) {
  if (code < 0x20) return kLowStandIns[code];
  if (code < 0x7F) return static_cast<char>(code);
  if (code == 0x7F) return '?';  // the house
  return kHighStandIns[code - 0x80];
}

char AsciiDensity(std::uint8_t dots) { return kDensity[static_cast<std::size_t>(std::popcount(dots))]; }

}  // namespace mirqa::platform::terminal
