// The console on a canvas in a web page, and the printer panel beside it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/presentation/presentation.h"
#include "platform/web/browser_storage.h"
#include "platform/web/canvas_image.h"

namespace mirqa::platform::web {

// The raster through the palette into RGBA bytes for the canvas, only the
// pixels that changed since the last frame; the text grid and the screen's
// name for the page's keypad and text view; keys from the page's queue.
// While it waits the program's stack is parked and the page runs on, so an
// idle page costs nothing.
class CanvasPresentation : public console::Presentation {
 public:
  // Answers what the page asks for (a share line, exports) while the
  // program waits for a key.
  class Requests {
   public:
    virtual ~Requests() = default;
    virtual void Answer(int request) = 0;
  };

  CanvasPresentation();
  ~CanvasPresentation() override;
  CanvasPresentation(const CanvasPresentation&) = delete;
  CanvasPresentation& operator=(const CanvasPresentation&) = delete;
  void SetRequests(Requests* requests) { requests_ = requests; }
  // A closing page ends the program as F7 does, saving the inputs, unless
  // the store shows a share link's inputs, which are not the user's to keep.
  void SetStore(const BrowserStore* store) { store_ = store; }
  void Present(const console::FrameView& frame) override;
  void WaitForKeys(console::KeySink& keys) override;
  void Restore() override;

 private:
  bool ChangedSinceShown(std::uint32_t stamp) const;
  void ShowChangedRows(const console::FrameView& frame);
  void ShowChangedText(const console::FrameView& frame);
  // Row 1..30 as UTF-8, in rowBuffer_.
  std::string_view RowText(const console::FrameView& frame, int row);

  Requests* requests_ = nullptr;
  const BrowserStore* store_ = nullptr;
  CanvasImage image_;
  // The screen text as last sent, row by row, and the UTF-8 of every code
  // page 437 character (at most three bytes); the buffers keep their room
  // from frame to frame.
  std::array<std::string, console::kTextRows> shownRows_;
  std::array<char, console::kTextColumns * 3> rowBuffer_{};
  std::array<std::string, 256> utf8Of_;
  std::uint32_t shownFrame_ = 0;
  std::string_view shownScreen_;  // a literal of the screens
  bool shownEntry_ = false;
  bool shown_ = false;
  bool restored_ = false;
};

// A printer that never runs out of paper: the bytes go to the page's text
// area, which keeps them for copying and downloading.
class PanelPrinter : public console::PrinterPort {
 public:
  void Send(std::string_view bytes) override;
};

}  // namespace mirqa::platform::web
