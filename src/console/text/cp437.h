// Code page 437, the character set of the screen and the printer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mirqa::console {

// The Unicode character a code page 437 byte stands for.
char32_t Cp437ToUnicode(std::uint8_t code);

// UTF-8 of one code page 437 byte.
std::string Cp437ToUtf8(std::uint8_t code);

// Printer bytes as readable UTF-8: the printer's control characters (line
// ends, tabs) stay what they are, every other byte is its code page 437
// character.
std::string PrinterBytesToUtf8(std::string_view bytes);

}  // namespace mirqa::console
