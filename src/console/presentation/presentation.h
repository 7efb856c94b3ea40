// What a presentation (the headless script, a terminal, a window, a web
// page) sees of the console: a read-only view of the frame, and a sink for
// the keys and clicks it collects. Nothing else of the console or of the
// program reaches a presentation.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/keys/key.h"

namespace mirqa::console {

class FrameView {
 public:
  // Implicit: wherever a frame is wanted, a console can show its own.
  FrameView(const Console& console) : console_(console) {}  // NOLINT(google-explicit-constructor)

  const Console::RasterPixels& Raster() const { return console_.Raster(); }
  std::uint8_t Pixel(int x, int y) const { return console_.Pixel(x, y); }
  const Palette& CurrentPalette() const { return console_.CurrentPalette(); }
  // row 1..30, column 1..80
  const TextCell& Cell(int row, int column) const { return console_.Cell(row, column); }
  // Grows whenever the raster, the palette or a text cell may have changed,
  // so an unchanged counter means an unchanged frame.
  std::uint64_t ChangeCount() const { return console_.ChangeCount(); }
  // What changed, frame by frame (see Console::FrameNumber): remember the
  // FrameNumber of the frame shown, and next time redraw only the cells,
  // rows or palette stamped with a later one.
  std::uint32_t FrameNumber() const { return console_.FrameNumber(); }
  std::uint32_t CellChangeFrame(int row, int column) const { return console_.CellChangeFrame(row, column); }
  std::uint32_t TextRowChangeFrame(int row) const { return console_.TextRowChangeFrame(row); }
  std::uint32_t RasterRowChangeFrame(int y) const { return console_.RasterRowChangeFrame(y); }
  std::uint32_t PaletteChangeFrame() const { return console_.PaletteChangeFrame(); }
  // A short line for the user outside the 80 x 30 screen (a title bar),
  // e.g. what a report was written to; a new serial means a new notice.
  std::string_view Notice() const { return console_.Notice(); }
  std::uint64_t NoticeSerial() const { return console_.NoticeSerial(); }
  // Which screen is up ("main", "microstrip", "information") and whether a
  // line is being typed, for a presentation that labels keys by what they
  // do there.
  std::string_view ScreenName() const { return console_.ScreenName(); }
  bool InLineEntry() const { return console_.InLineEntry(); }

 private:
  const Console& console_;
};

class KeySink {
 public:
  explicit KeySink(Console& console) : console_(console) {}

  void PushKey(Key key) { console_.PushKey(key); }
  bool HasPendingKeys() const { return console_.HasPendingKeys(); }
  // A click (or tap) on a text cell, row 1..30, column 1..80: the key of
  // the entry the screen shows there, if any.
  void Click(int row, int column) { console_.Click(row, column); }
  // The frame as it stands, for a presentation that must draw again while
  // it waits (after a resize, say).
  FrameView Frame() const { return FrameView(console_); }

 private:
  Console& console_;
};

class Presentation {
 public:
  virtual ~Presentation() = default;
  // Show the console's current frame.
  virtual void Present(const FrameView& frame) = 0;
  // Block until at least one key has been pushed into keys, or throw
  // SessionEnd. Must not spin.
  virtual void WaitForKeys(KeySink& keys) = 0;
  // The program is about to end: put the user's display back.
  virtual void Restore() {}
};

}  // namespace mirqa::console
