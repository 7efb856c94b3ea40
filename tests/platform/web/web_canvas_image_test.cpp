// The browser's RGBA image of the raster: after every update it is the
// raster through the palette, and the bands it reports cover exactly the
// rows whose pixels changed, not the rows the console merely stamped.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <span>
#include <vector>

#include "console/console.h"
#include "console/presentation/presentation.h"
#include "platform/web/canvas_image.h"

namespace mirqa::platform::web {

void PrintTo(const RasterBand& band, std::ostream* out) {
  *out << "{" << band.x << ", " << band.y << ", " << band.width << ", " << band.height << "}";
}

namespace {

// Every key wait brings a key at once, so each PollKey ends a frame.
class NextFrame : public console::Presentation {
 public:
  void Present(const console::FrameView&) override {}
  void WaitForKeys(console::KeySink& keys) override { keys.PushKey(console::Key::Character('k')); }
};

struct Canvas {
  console::Console console;
  NextFrame presentation;
  CanvasImage image;
  std::uint32_t shown = 0;
  bool first = true;

  Canvas() { console.AttachPresentation(&presentation); }

  // Updates the image as the page would be, then ends the frame.
  std::vector<RasterBand> Show() {
    const auto bands = image.Update(console, shown, first);
    std::vector<RasterBand> copy(bands.begin(), bands.end());
    first = false;
    shown = console.FrameNumber();
    console.PollKey();
    return copy;
  }

  // The first pixel whose RGBA bytes are not its attribute's colour, or -1.
  int FirstWrongPixel() const {
    const auto& raster = console.Raster();
    for (std::size_t i = 0; i < raster.size(); ++i) {
      const auto want = Rgba(console.CurrentPalette()[raster[i]]);
      if (std::memcmp(image.Rgba() + 4 * i, want.data(), 4) != 0) return static_cast<int>(i);
    }
    return -1;
  }
};

TEST(CanvasImage, FirstFrameAndPaletteChangesConvertEverything) {
  Canvas canvas;
  canvas.console.SetPixel(5, 7, 14);
  EXPECT_EQ(canvas.Show(), (std::vector<RasterBand>{{0, 0, 640, 480}}));
  EXPECT_EQ(canvas.FirstWrongPixel(), -1);

  canvas.console.SetPaletteColour(0, 63 + 256 * 20);
  EXPECT_EQ(canvas.Show(), (std::vector<RasterBand>{{0, 0, 640, 480}}));
  EXPECT_EQ(canvas.FirstWrongPixel(), -1);
}

TEST(CanvasImage, BandsCoverOnlyPixelsThatChanged) {
  Canvas canvas;
  canvas.Show();
  EXPECT_TRUE(canvas.Show().empty());

  // Graphics over a cell stamp its rows even where the colour stays.
  canvas.console.SetPixel(300, 200, 0);
  ASSERT_GT(canvas.console.RasterRowChangeFrame(200), canvas.shown);
  EXPECT_TRUE(canvas.Show().empty());

  // Per text row, changed cells: those up to two clean cells apart share a
  // band, as tall as the rows that changed in the text row; others, and
  // other text rows, have bands of their own.
  canvas.console.SetPixel(10, 100, 12);
  canvas.console.SetPixel(30, 102, 12);
  canvas.console.SetPixel(630, 104, 12);
  canvas.console.SetPixel(320, 400, 9);
  canvas.console.SetPixel(359, 400, 9);
  canvas.console.SetPixel(100, 416, 9);
  EXPECT_EQ(canvas.Show(), (std::vector<RasterBand>{{8, 100, 24, 5}, {624, 100, 8, 5}, {320, 400, 8, 1},
                                                    {352, 400, 8, 1}, {96, 416, 8, 1}}));
  EXPECT_EQ(canvas.FirstWrongPixel(), -1);

  // Put back as it was: changed again, so shown again.
  canvas.console.SetPixel(320, 400, 0);
  canvas.console.SetPixel(639, 479, 3);
  EXPECT_EQ(canvas.Show(), (std::vector<RasterBand>{{320, 400, 8, 1}, {632, 479, 8, 1}}));
  EXPECT_EQ(canvas.FirstWrongPixel(), -1);
}

TEST(CanvasImage, TextTakesTheCellsItDrawsAndNotTheOnesItLeavesAlone) {
  Canvas canvas;
  canvas.console.PlaceCursor(3, 11);
  canvas.console.PrintText("12.5", false);
  canvas.Show();
  // Only the last digit's glyph differs; the others are drawn again alike.
  canvas.console.PlaceCursor(3, 11);
  canvas.console.PrintText("12.7", false);
  const auto bands = canvas.Show();
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].x, 13 * 8);
  EXPECT_EQ(bands[0].width, 8);
  EXPECT_GE(bands[0].y, 32);
  EXPECT_LE(bands[0].y + bands[0].height, 48);
  EXPECT_EQ(canvas.FirstWrongPixel(), -1);
}

TEST(CanvasImage, ChangesOfSkippedFramesAreShownTogether) {
  Canvas canvas;
  canvas.Show();
  canvas.console.SetPixel(0, 0, 4);
  canvas.console.PollKey();  // a frame the page never saw
  canvas.console.SetPixel(7, 1, 4);
  EXPECT_EQ(canvas.Show(), (std::vector<RasterBand>{{0, 0, 8, 2}}));
  EXPECT_EQ(canvas.FirstWrongPixel(), -1);
}

}  // namespace
}  // namespace mirqa::platform::web
