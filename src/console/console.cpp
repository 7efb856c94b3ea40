// The console facade: display mode, clearing, the key wait and the line
// entry of numbers, the clock texts; the rest is handed to its parts.
#include "console/console.h"

#include <algorithm>
#include <cstdio>

#include "console/presentation/presentation.h"
#include "engine/format/number_text.h"
#include "support/time/local_time.h"

namespace mirqa::console {
namespace {

constexpr std::size_t kMaxEntryLength = 255;

std::uint8_t Level(std::int32_t value, int shift) {
  return static_cast<std::uint8_t>(std::min<std::int32_t>((value >> shift) & 0xFF, 63));
}

bool IsPrintableKey(const std::string& key) {
  return key.size() == 1 && key[0] >= 32 && key[0] <= 126;
}

std::string TwoDigits(int value) {
  char buffer[4];
  std::snprintf(buffer, sizeof buffer, "%02d", value % 100);
  return buffer;
}

}  // namespace

Console::Console() : parts_(std::make_unique<Parts>()) { SetDisplayMode(); }

void Console::AttachDrawing(ChartDrawing* drawing) {
  drawing_ = drawing;
  parts_->painter.AttachDrawing(drawing);
}

void Console::SetDisplayMode() {
  parts_->raster.Settle();
  parts_->keys.ForgetClickTargets();
  parts_->raster.Clear();
  parts_->cells.Clear();
  parts_->raster.ResetPalette();
  parts_->text.Reset();
  parts_->painter.Reset();
  restored_ = false;
}

void Console::RestoreDisplay() {
  restored_ = true;
  if (presentation_) presentation_->Restore();
}

void Console::SetPaletteColour(int attribute, std::int32_t value) {
  parts_->raster.SetPaletteEntry(attribute, PaletteEntry{Level(value, 0), Level(value, 8), Level(value, 16)});
}

void Console::ClearScreen(ClearArea area) {
  parts_->raster.Settle();
  if (area == ClearArea::GraphicsViewport && parts_->painter.CurrentViewport().set) {
    // Only the inside of the viewport: its border and the cursor stay.
    const Viewport& view = parts_->painter.CurrentViewport();
    parts_->painter.ClearViewport();
    parts_->text.ForgetCells(view.x1, view.y1, view.x2, view.y2);
    return;
  }
  if (drawing_) drawing_->Reset();
  parts_->keys.ForgetClickTargets();
  parts_->raster.Clear();
  parts_->cells.Clear();
  parts_->text.Home();
}

std::string Console::PollKey() {
  parts_->raster.Settle();
  if (parts_->keys.Empty()) {
    if (!presentation_) throw SessionEnd{false};
    presentation_->Present(FrameView(*this));
    parts_->frames.FrameShown();
    KeySink sink(*this);
    presentation_->WaitForKeys(sink);
    if (parts_->keys.Empty()) return {};
  }
  return parts_->keys.Pop();
}

std::string Console::WaitKey() {
  for (;;) {
    std::string key = PollKey();
    if (!key.empty()) return key;
  }
}

// Shows the prompt and collects one line of typing up to Enter. Only
// printable characters and Backspace edit the line; other keys are ignored.
std::string Console::ReadEntryLine(std::string_view prompt) {
  struct EntryFlag {
    bool& flag;
    explicit EntryFlag(bool& f) : flag(f) { flag = true; }
    ~EntryFlag() { flag = false; }
  } entering(inLineEntry_);
  std::string ask(prompt);
  ask += "? ";
  parts_->text.Print(ask, false, true);
  std::string line;
  for (;;) {
    const std::string key = WaitKey();
    if (key.size() != 1) continue;
    if (key[0] == kEnterKey) break;
    if (key[0] == kBackspaceKey) {
      if (line.empty()) continue;
      line.pop_back();
      parts_->text.EraseBack();
      continue;
    }
    if (IsPrintableKey(key) && line.size() < kMaxEntryLength) {
      line += key;
      parts_->text.Print(key, false, false);
    }
  }
  parts_->text.LineEnd();
  return line;
}

float Console::ReadNumber(std::string_view prompt) {
  for (;;) {
    if (const auto value = engine::ParseEntryLine(ReadEntryLine(prompt))) return engine::ToStoredFloat(*value);
    parts_->text.LineEnd();
    parts_->text.Print("Redo from start", true, true);
  }
}

std::int16_t Console::ReadWholeNumber(std::string_view prompt) {
  for (;;) {
    if (const auto value = engine::ParseEntryLine(ReadEntryLine(prompt))) return engine::ToStoredInteger(*value);
    parts_->text.LineEnd();
    parts_->text.Print("Redo from start", true, true);
  }
}

// The layer covers the clip rectangle widened to whole cells, so that each
// word of it is one glyph row of one cell.
void Console::BeginLayer(RasterLayer& layer) {
  assert(!recording_);
  parts_->raster.Settle();
  layer = RasterLayer{};
  const Viewport& view = parts_->painter.CurrentViewport();
  layer.viewport_ = view;
  layer.world_ = parts_->painter.CurrentWorld();
  layer.textColour_ = parts_->text.Colour();
  const int clipX1 = std::max(view.x1, 0), clipX2 = std::min(view.x2, kScreenWidth - 1);
  const int clipY1 = std::max(view.y1, 0), clipY2 = std::min(view.y2, kScreenHeight - 1);
  if (clipX1 <= clipX2 && clipY1 <= clipY2) {
    layer.left_ = clipX1 / kCellWidth * kCellWidth;
    layer.stride_ = (clipX2 / kCellWidth + 1) * kCellWidth - layer.left_;
    layer.top_ = clipY1;
    layer.height_ = clipY2 - clipY1 + 1;
  }
  const auto size = static_cast<std::size_t>(layer.stride_ / kCellWidth) * static_cast<std::size_t>(layer.height_);
  layer.plotted_.assign(size, 0);
  recording_ = &layer;
  layerSpoiled_ = false;
  parts_->raster.Watch(this);
  if (drawing_) drawing_->LayerBegun(&layer);
}

void Console::EndLayer() {
  RasterLayer* const layer = recording_;
  if (!layer) return;
  if (drawing_) drawing_->LayerEnded();
  parts_->raster.Watch(nullptr);
  recording_ = nullptr;
  const int wordsPerRow = layer->stride_ / kCellWidth;
  const auto plottedAt = [&](int word, int y) {
    return layer->plotted_[static_cast<std::size_t>(y * wordsPerRow + word)];
  };
  // Counted first, so that the words take no more memory than they need.
  std::size_t count = 0;
  for (int y = 0; y < layer->height_; ++y) {
    for (int word = 0; word < wordsPerRow; ++word) count += plottedAt(word, y) != 0;
  }
  layer->words_.reserve(count);
  std::vector<bool> drawnOver(CellTable::kCount, false);
  for (int y = 0; y < layer->height_; ++y) {
    for (int word = 0; word < wordsPerRow; ++word) {
      const std::uint8_t plotted = plottedAt(word, y);
      if (plotted == 0) continue;
      const int screenY = layer->top_ + y, screenX = layer->left_ + word * kCellWidth;
      layer->words_.push_back(parts_->raster.ReadWord(screenX, screenY, plotted));
      drawnOver[CellIndexAt(screenX, screenY)] = true;
    }
  }
  layer->plotted_ = {};
  for (std::size_t index = 0; index < drawnOver.size(); ++index) {
    if (drawnOver[index]) layer->cells_.push_back(static_cast<std::uint16_t>(index));
  }
  layer->endWorld_ = parts_->painter.CurrentWorld();
  layer->endPen_ = parts_->painter.Pen();
  layer->endTextColour_ = parts_->text.Colour();
  layer->usable_ = !layerSpoiled_;
}

bool Console::ApplyLayer(const RasterLayer& layer) {
  const bool fits = layer.usable_ && !recording_ && layer.viewport_ == parts_->painter.CurrentViewport() &&
                    layer.world_ == parts_->painter.CurrentWorld() && layer.textColour_ == parts_->text.Colour();
  if (!fits) return false;
  parts_->raster.WriteWords(layer.words_, layer.top_, layer.top_ + layer.height_ - 1, layer.cells_);
  parts_->painter.Restore(layer.endWorld_, layer.endPen_);
  parts_->text.SetColour(layer.endTextColour_);
  if (drawing_) drawing_->LayerApplied(&layer);
  return true;
}

// A recording keeps a bit for each pixel plotted inside its rectangle; once
// anything else has written the raster the layer is spoiled anyway.
void Console::Plotted(int x, int y) {
  if (layerSpoiled_) return;
  RasterLayer& layer = *recording_;
  const int column = x - layer.left_, row = y - layer.top_;
  assert(column >= 0 && column < layer.stride_ && row >= 0 && row < layer.height_);
  const auto at = static_cast<std::size_t>(row * (layer.stride_ / kCellWidth) + column / kCellWidth);
  layer.plotted_[at] |= static_cast<std::uint8_t>(1U << (column % kCellWidth));
}

std::string Console::DateText() {
  const LocalTime now = clockSource_ ? clockSource_->Now() : support::SystemLocalTime();
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d", now.year % 10000);
  return TwoDigits(now.month) + "-" + TwoDigits(now.day) + "-" + buffer;
}

// Rounded to the nearest second; past 23:59:59.50 the hours start again at
// 00 (the date is read separately and is not advanced).
std::string Console::TimeText() {
  const LocalTime now = clockSource_ ? clockSource_->Now() : support::SystemLocalTime();
  int seconds = (now.hour * 60 + now.minute) * 60 + now.second + (now.hundredths >= 50 ? 1 : 0);
  seconds %= 24 * 60 * 60;
  return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

}  // namespace mirqa::console
