#include "platform/web/web_presentation.h"

#include "console/text/cp437.h"
#include "platform/web/page.h"

namespace mirqa::platform::web {

CanvasPresentation::CanvasPresentation() {
  for (int code = 0; code < 256; ++code) utf8Of_[code] = console::Cp437ToUtf8(static_cast<std::uint8_t>(code));
  for (std::string& row : shownRows_) row.reserve(rowBuffer_.size());
}

// The page reads the image where it lies until it is told otherwise.
CanvasPresentation::~CanvasPresentation() { ReleaseFrame(); }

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
  const auto bands = image_.Update(frame, shownFrame_, !shown_);
  if (!bands.empty()) ShowFrameBands(image_.Rgba(), bands);
}

void CanvasPresentation::ShowChangedText(const console::FrameView& frame) {
  // As the headless program's screen text reads: a space where nothing is
  // written. Only rows stamped since the last frame are read again, and the
  // page hears only of rows that read differently.
  for (int row = 1; row <= console::kTextRows; ++row) {
    if (!ChangedSinceShown(frame.TextRowChangeFrame(row))) continue;
    const std::string_view now = RowText(frame, row);
    std::string& shown = shownRows_[row - 1];
    if (shown_ && now == shown) continue;
    shown.assign(now);
    ShowScreenRow(row, shown);
  }
}

std::string_view CanvasPresentation::RowText(const console::FrameView& frame, int row) {
  std::size_t length = 0;
  for (int column = 1; column <= console::kTextColumns; ++column) {
    const console::TextCell& cell = frame.Cell(row, column);
    const std::uint8_t code = cell.written ? cell.code : ' ';
    // Code page 437 is ASCII from space to tilde.
    if (code >= ' ' && code <= '~') {
      rowBuffer_[length++] = static_cast<char>(code);
    } else {
      const std::string& utf8 = utf8Of_[code];
      utf8.copy(rowBuffer_.data() + length, utf8.size());
      length += utf8.size();
    }
  }
  return {rowBuffer_.data(), length};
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
    // A closed tab ends as F7 does, unless the inputs are not the user's to keep.
    if (key == kPageClosing) throw console::SessionEnd{!(store_ && store_->ShowsSharedInputs())};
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
