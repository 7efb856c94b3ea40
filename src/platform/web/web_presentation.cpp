#include "platform/web/web_presentation.h"

#include <cstring>

#include "console/text/cp437.h"
#include "platform/web/page.h"

namespace mirqa::platform::web {

std::array<std::uint8_t, 4> Rgba(const console::PaletteEntry& entry) {
  return {console::WidenLevel(entry.red), console::WidenLevel(entry.green), console::WidenLevel(entry.blue), 255};
}

std::array<int, 2> ChangedRowSpan(const std::uint8_t* shown, const std::uint8_t* now) {
  constexpr std::size_t kRow = console::kScreenWidth;
  int first = 0;
  while (first < console::kScreenHeight && std::memcmp(shown + first * kRow, now + first * kRow, kRow) == 0) ++first;
  if (first == console::kScreenHeight) return {-1, -1};
  int last = console::kScreenHeight - 1;
  while (std::memcmp(shown + last * kRow, now + last * kRow, kRow) == 0) --last;
  return {first, last};
}

CanvasPresentation::CanvasPresentation() : rgba_(console::kScreenWidth * console::kScreenHeight * 4) {}

void CanvasPresentation::Present(const console::FrameView& frame) {
  if (restored_) return;
  // The program asks for a key in tight loops; only what changed is worth
  // the trip to the page.
  if (!shown_ || frame.ChangeCount() != shownChanges_) {
    shownChanges_ = frame.ChangeCount();
    ShowChangedRows(frame);
    ShowChangedText(frame);
  }
  if (!shown_ || frame.ScreenName() != shownScreen_ || frame.InLineEntry() != shownEntry_) {
    shownScreen_ = frame.ScreenName();
    shownEntry_ = frame.InLineEntry();
    ShowScreenState(shownScreen_, shownEntry_);
  }
  shown_ = true;
}

void CanvasPresentation::ShowChangedRows(const console::FrameView& frame) {
  const auto& raster = frame.Raster();
  std::array<int, 2> span{0, console::kScreenHeight - 1};
  if (shown_ && frame.CurrentPalette() == shownPalette_) span = ChangedRowSpan(shownRaster_.data(), raster.data());
  if (span[0] < 0) return;
  shownPalette_ = frame.CurrentPalette();
  std::array<std::array<std::uint8_t, 4>, 16> colours;
  for (int attribute = 0; attribute < 16; ++attribute) colours[attribute] = Rgba(shownPalette_[attribute]);
  const std::size_t begin = static_cast<std::size_t>(span[0]) * console::kScreenWidth;
  const std::size_t end = static_cast<std::size_t>(span[1] + 1) * console::kScreenWidth;
  for (std::size_t i = begin; i < end; ++i) std::memcpy(&rgba_[4 * i], colours[raster[i] & 0x0F].data(), 4);
  std::memcpy(shownRaster_.data() + begin, raster.data() + begin, end - begin);
  ShowFrameRows(rgba_.data(), span[0], span[1]);
}

void CanvasPresentation::ShowChangedText(const console::FrameView& frame) {
  bool changed = !shown_;
  for (int row = 1; row <= console::kTextRows && !changed; ++row) {
    for (int column = 1; column <= console::kTextColumns && !changed; ++column) {
      changed = frame.Cell(row, column) != shownCells_[(row - 1) * console::kTextColumns + column - 1];
    }
  }
  if (!changed) return;
  for (int row = 1; row <= console::kTextRows; ++row) {
    for (int column = 1; column <= console::kTextColumns; ++column) {
      shownCells_[(row - 1) * console::kTextColumns + column - 1] = frame.Cell(row, column);
    }
  }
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
