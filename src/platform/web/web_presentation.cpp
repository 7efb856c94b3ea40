#include "platform/web/web_presentation.h"

#include "console/text/cp437.h"
#include "platform/web/page.h"

namespace mirqa::platform::web {

std::array<std::uint8_t, 4> Rgba(const console::PaletteEntry& entry) {
  return {console::WidenLevel(entry.red), console::WidenLevel(entry.green), console::WidenLevel(entry.blue), 255};
}

CanvasPresentation::CanvasPresentation() : rgba_(console::kScreenWidth * console::kScreenHeight * 4) {}

void CanvasPresentation::Present(const console::FrameView& frame) {
  if (restored_) return;
  // The program asks for a key in tight loops; only a changed frame is
  // worth the trip to the canvas.
  if (shown_ && frame.Raster() == shownRaster_ && frame.CurrentPalette() == shownPalette_) return;
  shownRaster_ = frame.Raster();
  shownPalette_ = frame.CurrentPalette();
  std::array<std::array<std::uint8_t, 4>, 16> colours;
  for (int attribute = 0; attribute < 16; ++attribute) colours[attribute] = Rgba(shownPalette_[attribute]);
  for (std::size_t i = 0; i < shownRaster_.size(); ++i) {
    const auto& colour = colours[shownRaster_[i] & 0x0F];
    for (std::size_t channel = 0; channel < 4; ++channel) rgba_[4 * i + channel] = colour[channel];
  }
  ShowFrame(rgba_.data());
  shown_ = true;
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
    if (key >= 0) keys.PushKey(PageKey(key));
  }
}

void CanvasPresentation::Restore() {
  if (restored_) return;
  restored_ = true;
  DarkenCanvas();
}

std::string PrinterBytesToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char byte : bytes) {
    const auto code = static_cast<std::uint8_t>(byte);
    if (code < 0x20) {
      text += byte;
    } else {
      text += console::Cp437ToUtf8(code);
    }
  }
  return text;
}

void PanelPrinter::Send(std::string_view bytes) { SendToPrinterPanel(bytes, PrinterBytesToUtf8(bytes)); }

}  // namespace mirqa::platform::web
