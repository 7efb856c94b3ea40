// The program's masks with arbitrary floats and integers: formatting never
// fails and never cuts a number.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/format/numeric_mask.h"

namespace {

constexpr std::string_view kMasks[] = {
    "1. Zo:     #####.## ", "2. s/lambda: ###.####  ", "5. f :    ######.## MHz", "6. vf:         #.####",
    "####.##", "##.####", "#####.##", "(####.##)", "(###.####)", "(#####.##)", "   s =###.### m ",
    "   s =####.## mm", "     =#####.###       ", "     =#####.# mils    ", "#####.## ", "+j#####.## ",
    "#####.## nF   ", "#####.## pF   ", "#####.## uH   ", "#####.## nH  ", "=######.## ", "j######.## ",
    "Return loss: ###.# dB  (SWR:###.###)", "#.####", "###.## ", "6  N   :       ### ", "###", "####", "#####",
    "    ####        ##.##         ###.#         #.###                             ",
    "     W/H = ###.###^^^^ ", "         Zo = ###.## ohm      vf = #.### ",
    "        X2s = ###.## ohm       at ####.## MHz   #####.## pF#####.## nH",
    "                                               t = ##### um  =###.# mils"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using mirqa::engine::FormatWithMask;
  if (size < 5) return 0;
  const std::string_view mask = kMasks[data[0] % std::size(kMasks)];
  float values[4] = {};
  std::int16_t whole = 0;
  const std::size_t count = std::min<std::size_t>((size - 1) / 4, 4);
  std::memcpy(values, data + 1, count * 4);
  std::memcpy(&whole, data + 1, 2);
  const std::string text = count >= 4   ? FormatWithMask(mask, {values[0], values[1], values[2], values[3]})
                           : count == 3 ? FormatWithMask(mask, {values[0], values[1], values[2]})
                           : count == 2 ? FormatWithMask(mask, {values[0], values[1]})
                                        : FormatWithMask(mask, {values[0]});
  if (text.size() > 4 * mask.size() + 64) std::abort();
  (void)FormatWithMask(mask, {whole});
  return 0;
}
