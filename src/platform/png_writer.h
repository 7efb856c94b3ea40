// Screenshots of the console as PNG images: 640 x 480, 8-bit indexed
// colour, each pixel's index its palette attribute, the palette the 16
// current colours widened from 6-bit levels to 8 bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/presentation/presentation.h"

namespace mirqa::platform {

// The PNG file's bytes; throws std::runtime_error when zlib cannot be
// opened.
std::vector<std::uint8_t> EncodeIndexedPng(const console::FrameView& console);

// Writes the PNG to path; throws std::runtime_error when it cannot.
void WriteIndexedPng(const console::FrameView& console, const std::string& path);

}  // namespace mirqa::platform
