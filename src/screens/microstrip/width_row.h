// A row of the microstrip screen's width table: the width in mils and in
// mm, Zo and vf, each in its own field of one mask.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/format/numeric_mask.h"

namespace mirqa::screens {

inline constexpr char kWidthTableHeader[] = "    w / mils    w / mm        Zo / ohm        vf   ";
inline constexpr char kWidthRowMask[] =
    "    ####        ##.##         ###.#         #.###                             ";

// The row mask's four fields on their own, in row order: each gives the
// characters that field shows in the row.
inline constexpr std::array<std::string_view, 4> kWidthRowFields = {"####", "##.##", "###.#", "#.###"};

inline std::string FormatWidthRow(float widthMils, float widthMm, float zo, float vf) {
  return engine::FormatWithMask(kWidthRowMask, {widthMils, widthMm, zo, vf});
}

}  // namespace mirqa::screens
