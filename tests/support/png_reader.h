// Reads the indexed PNG screenshots the program writes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mirqa::testing {

struct IndexedImage {
  int width = 0;
  int height = 0;
  int bitDepth = 0;
  int colourType = 0;
  std::vector<std::array<std::uint8_t, 3>> palette;
  std::vector<std::uint8_t> pixels;  // one palette index per pixel, row by row

  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// nullopt when the file is not a readable PNG.
std::optional<IndexedImage> ReadIndexedPng(const std::string& path);

}  // namespace mirqa::testing
