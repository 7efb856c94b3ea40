// Code page 437, the character set of the screen and the printer.
#pragma once

#include <cstdint>
#include <string>

namespace mirqa::console {

// The Unicode character a code page 437 byte stands for.
char32_t Cp437ToUnicode(std::uint8_t code);

// UTF-8 of one code page 437 byte.
std::string Cp437ToUtf8(std::uint8_t code);

}  // namespace mirqa::console
