/*
 * Captures what one drawing leaves on the raster and puts it back later without running the
 * drawing. Begin notes the viewport, world window and text colour and starts watching; plotted
 * pixels then set mask bits until End turns the mask into words and cells. Apply writes these back
 * only under the same starting state, then sets the state the drawing ended with.
 */
#include "console/layers/raster_layer.h"

#include <algorithm>

namespace mirqa::console {

// The layer covers the clip rectangle widened to whole cells, so that each
// word of it is one glyph row of one cell.
void LayerRecorder::Begin(RasterLayer& layer) {
  assert(!recording_);
  raster_.Settle();
  layer = RasterLayer{};
  const Viewport& view = painter_.CurrentViewport();
  layer.viewport_ = view;
  layer.world_ = painter_.CurrentWorld();
  layer.textColour_ = text_.Colour();
  const int clipX1 = std::max(view.x1, 0), clipX2 = std::min(view.x2, kScreenWidth - 1);
  const int clipY1 = std::max(view.y1, 0), clipY2 = std::min(view.y2, kScreenHeight - 1);
  if (clipX1 <= clipX2 && clipY1 <= clipY2) {
    // Widens to cell edges: with cells 8 pixels wide, a clip of columns 10 to 20 gives left 8 and
    // stride 16, so columns 8 to 23.
    layer.left_ = clipX1 / kCellWidth * kCellWidth;
    layer.stride_ = (clipX2 / kCellWidth + 1) * kCellWidth - layer.left_;
    layer.top_ = clipY1;
    layer.height_ = clipY2 - clipY1 + 1;
  }
  const auto size = static_cast<std::size_t>(layer.stride_ / kCellWidth) * static_cast<std::size_t>(layer.height_);
  layer.plotted_.assign(size, 0);
  // The mask must be sized and recording_ set before the watch starts, since Plotted writes
  // through both.
  recording_ = &layer;
  spoiled_ = false;
  raster_.Watch(this);
  if (drawing_) drawing_->LayerBegun(&layer);
}

void LayerRecorder::End() {
  RasterLayer* const layer = recording_;
  if (!layer) return;
  if (drawing_) drawing_->LayerEnded();
  raster_.Watch(nullptr);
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
      layer->words_.push_back(raster_.ReadWord(screenX, screenY, plotted));
      // One flag per cell lists a cell once, however many of its rows were plotted, and in rising
      // order.
      drawnOver[CellIndexAt(screenX, screenY)] = true;
    }
  }
  layer->plotted_ = {};
  for (std::size_t index = 0; index < drawnOver.size(); ++index) {
    if (drawnOver[index]) layer->cells_.push_back(static_cast<std::uint16_t>(index));
  }
  layer->endWorld_ = painter_.CurrentWorld();
  layer->endPen_ = painter_.Pen();
  layer->endTextColour_ = text_.Colour();
  // Stays false once anything but a plotted pixel was written, and Apply then refuses the layer.
  layer->usable_ = !spoiled_;
}

bool LayerRecorder::Apply(const RasterLayer& layer) {
  // All conditions are tested before the first write, so a refusal leaves raster, painter and text
  // colour untouched.
  const bool fits = layer.usable_ && !recording_ && layer.viewport_ == painter_.CurrentViewport() &&
                    layer.world_ == painter_.CurrentWorld() && layer.textColour_ == text_.Colour();
  if (!fits) return false;
  raster_.WriteWords(layer.words_, layer.top_, layer.top_ + layer.height_ - 1, layer.cells_);
  painter_.Restore(layer.endWorld_, layer.endPen_);
  text_.SetColour(layer.endTextColour_);
  if (drawing_) drawing_->LayerApplied(&layer);
  return true;
}

}  // namespace mirqa::console
