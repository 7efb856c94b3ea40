// Which characters the terminal can show. A UTF-8 locale gets the screen's
// own characters (code page 437 as Unicode, braille for graphics); any other
// locale, a serial console with LANG=C say, gets 7-bit ASCII stand-ins, so
// it never shows mojibake.
#pragma once

#include <cstdint>

namespace mirqa::platform::terminal {

enum class Charset {
  Utf8,
  Ascii,
};

// "UTF-8", "utf8" and the like are UTF-8; every other codeset is taken as
// 7-bit ASCII, the one subset all of them share.
Charset CharsetFromCodeset(const char* codeset);

// The codeset of the user's locale (LC_ALL, LC_CTYPE, LANG). The process
// locale is put back afterwards: the program formats and reads numbers the
// C way whatever the user's language.
Charset CharsetFromLocale();

// A printable ASCII character standing in for a code page 437 character:
// itself for ASCII, lines and corners as - | +, shades and blocks as #,
// letters without their accents, Greek letters as their Latin look-alikes
// (Ω as O, µ as u), ° as o, and ? where nothing comes close.
char AsciiStandIn(std::uint8_t code);

// A braille cell's dots (0..8 of them set) as an ASCII character of about
// the same ink: blank, . : - = + * # @.
char AsciiDensity(std::uint8_t dots);

}  // namespace mirqa::platform::terminal
