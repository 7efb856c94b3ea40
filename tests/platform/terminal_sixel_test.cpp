// Sixel frames decoded by libsixel: the picture must be the raster itself.
#include <gtest/gtest.h>
#include <sixel.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/terminal/sixel_encoder.h"
#include "screens/main/main_screen.h"
#include "screens/main/program_state.h"
#include "screens/main/recalculate.h"
#include "screens/main/tuning.h"

namespace mirqa::platform::terminal {
namespace {

// A picture as plain vectors that outlive libsixel's buffers. Pixel (x, y) is at y * width + x,
// and register n takes the three palette bytes from 3 * n. A failed decode leaves both vectors
// empty.
struct Decoded {
  int width = 0, height = 0, colours = 0;
  std::vector<std::uint8_t> pixels;   // colour register numbers
  std::vector<std::uint8_t> palette;  // RGB per register
};

// Takes the string by value because sixel_decode_raw wants a pointer to writable bytes.
Decoded Decode(std::string sixel) {
  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  Decoded decoded;
  const SIXELSTATUS status =
      sixel_decode_raw(reinterpret_cast<unsigned char*>(sixel.data()), static_cast<int>(sixel.size()), &pixels,
                       &decoded.width, &decoded.height, &palette, &decoded.colours, nullptr);
  EXPECT_TRUE(SIXEL_SUCCEEDED(status));
  if (!SIXEL_SUCCEEDED(status)) return decoded;
  // Both buffers belong to the caller after a successful decode, so they are copied out first and
  // then released.
  decoded.pixels.assign(pixels, pixels + decoded.width * decoded.height);
  decoded.palette.assign(palette, palette + 3 * decoded.colours);
  std::free(pixels);
  std::free(palette);
  return decoded;
}

// Compares register numbers with the console's pixels directly, so the encoder must number its
// registers as the raster numbers its colours. Both row bounds are inclusive. A failed ASSERT here
// leaves only this helper, and the calling test goes on.
void ExpectRasterRows(const Decoded& decoded, const console::Console& console, int firstRow, int lastRow) {
  ASSERT_EQ(decoded.width, console::kScreenWidth);
  ASSERT_GT(decoded.height, lastRow);
  // Counts only mismatches, and the first five are reported, so a shifted picture does not flood
  // the log.
  int wrong = 0;
  for (int y = firstRow; y <= lastRow; ++y)
    for (int x = 0; x < console::kScreenWidth; ++x)
      if (decoded.pixels[static_cast<std::size_t>(y * decoded.width + x)] != console.Pixel(x, y) && ++wrong <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y;
}

class SixelFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.inputs.zo = 50;
    program_.inputs.sLambda = 0.1f;
    program_.inputs.rs = 25;
    program_.inputs.xs = -25;
    screens::DrawMainScreen(program_);
    screens::Recalculate(program_);
  }
  console::Console console_;
  // Must stay below console_, since members are built in declaration order and this one is built
  // from the console.
  screens::Program program_{console_};
};

TEST_F(SixelFrames, TheMainScreenDecodesToTheRasterPixelForPixel) {
  const Decoded decoded = Decode(EncodeSixel(console_, 0, kSixelBands - 1));
  EXPECT_EQ(decoded.height, console::kScreenHeight);
  ExpectRasterRows(decoded, console_, 0, console::kScreenHeight - 1);
  // The colour registers hold the palette's colours.
  ASSERT_GE(decoded.colours, 16);
  for (int colour = 0; colour < 16; ++colour) {
    const console::PaletteEntry entry = console_.CurrentPalette()[colour];
    for (int channel = 0; channel < 3; ++channel) {
      // Sixel registers hold percentages from 0 to 100, one step being about 2.55 of 255, so a
      // level may come back slightly off; hence the tolerance of 2.
      const int level = console::WidenLevel(channel == 0 ? entry.red : channel == 1 ? entry.green : entry.blue);
      EXPECT_NEAR(decoded.palette[static_cast<std::size_t>(3 * colour + channel)], level, 2) << colour;
    }
  }
}

TEST_F(SixelFrames, AnUpdateOfSomeBandsPaintsExactlyThoseBands) {
  screens::TuneStep(program_, +1);
  screens::Recalculate(program_);
  // Both band numbers are inclusive, so 10 to 20 is 21 bands.
  const std::string bands = EncodeSixel(console_, 10, 20);
  EXPECT_LT(bands.size(), EncodeSixel(console_, 0, kSixelBands - 1).size() / 3);
  const Decoded decoded = Decode(bands);
  // The picture still counts its rows from the top of the screen: with bands six pixels high it is
  // 126 rows tall, and the painted rows are 60 to 125.
  EXPECT_EQ(decoded.height, 21 * kSixelBandHeight);
  ExpectRasterRows(decoded, console_, 10 * kSixelBandHeight, 21 * kSixelBandHeight - 1);
}

}  // namespace
}  // namespace mirqa::platform::terminal
