#include "platform/web/web_presentation.h"

#include <cstring>

#include "console/text/cp437.h"
#include "platform/web/page.h"

namespace mirqa::platform::web {

std::array<std::uint8_t, 4> Rgba(const console::PaletteEntry& entry) {
  return {console::WidenLevel(entry.red), console::WidenLevel(entry.green), console::WidenLevel(entry.blue), 255};
}

CanvasPresentation::CanvasPresentation() : rgba_(console::kScreenWidth * console::kScreenHeight * 4) {}

void CanvasPresentation::Present(const console::FrameView& frame) {
  if (restored_) return;
  // The program asks for a key in tight loops; only what changed since the
  // frame last shown is worth the trip to the page.
  if (!shown_ || frame.FrameNumber() != shownFrame_) {
    ShowChangedRows(frame);
    ShowChangedText(frame);
  }
  if (!shown_ || frame.ScreenName() != shownScreen_ || frame.InLineEntry() != shownEntry_) {
    shownScreen_ = frame.ScreenName();
    shownEntry_ = frame.InLineEntry();
    ShowScreenState(shownScreen_, shownEntry_);
  }
  shownFrame_ = frame.FrameNumber();
  shown_ = true;
}

bool CanvasPresentation::ChangedSinceShown(std::uint32_t stamp) const { return !shown_ || stamp > shownFrame_; }

void CanvasPresentation::ShowChangedRows(const console::FrameView& frame) {
  const bool allRows = ChangedSinceShown(frame.PaletteChangeFrame());
  int first = 0;
  while (first < console::kScreenHeight && !allRows && !ChangedSinceShown(frame.RasterRowChangeFrame(first))) ++first;
  if (first == console::kScreenHeight) return;
  int last = console::kScreenHeight - 1;
  while (last > first && !allRows && !ChangedSinceShown(frame.RasterRowChangeFrame(last))) --last;

  std::array<std::array<std::uint8_t, 4>, 16> colours;
  for (int attribute = 0; attribute < 16; ++attribute) colours[attribute] = Rgba(frame.CurrentPalette()[attribute]);
  const auto& raster = frame.Raster();
  const std::size_t end = static_cast<std::size_t>(last + 1) * console::kScreenWidth;
  for (std::size_t i = static_cast<std::size_t>(first) * console::kScreenWidth; i < end; ++i) {
    std::memcpy(&rgba_[4 * i], colours[raster[i] & 0x0F].data(), 4);
  }
  ShowFrameRows(rgba_.data(), first, last);
}

void CanvasPresentation::ShowChangedText(const console::FrameView& frame) {
  bool changed = false;
  for (int row = 1; row <= console::kTextRows && !changed; ++row) changed = ChangedSinceShown(frame.TextRowChangeFrame(row));
  if (!changed) return;
  // As the headless program's screen text reads: a space where nothing is
  // written.
  std::string text;
  for (int row = 1; row <= console::kTextRows; ++row) {
    for (int column = 1; column <= console::kTextColumns; ++column) {
      const console::TextCell& cell = frame.Cell(row, column);
      if (cell.written) text += console::Cp437ToUtf8(cell.code);
      else text += ' ';
    }
    text += '\n';
  }
  ShowScreenText(text);
}

void CanvasPresentation::WaitForKeys(console::KeySink& keys) {
  if (restored_) throw console::SessionEnd{false};  // the program is on its way out
  // Everything the page has queued goes over at once, as a key script's
  // keys do; only an empty queue parks the program.
  for (;;) {
    int key = TakePageKey();
    if (key == kNoKey) {
      if (keys.HasPendingKeys()) return;
      key = WaitForPageKey();
    }
    if (key == kPageClosing) throw console::SessionEnd{true};  // a closed tab ends as F7 does
    if (key >= kTapBase) {
      keys.Click((key - kTapBase) / 256, (key - kTapBase) % 256);
    } else if (key >= 0) {
      keys.PushKey(PageKey(key));
    } else if (key != kNoKey && requests_) {
      requests_->Answer(key);
    }
  }
}

void CanvasPresentation::Restore() {
  if (restored_) return;
  restored_ = true;
  DarkenCanvas();
}

void PanelPrinter::Send(std::string_view bytes) { SendToPrinterPanel(bytes, console::PrinterBytesToUtf8(bytes)); }

}  // namespace mirqa::platform::web
