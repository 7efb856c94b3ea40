// The chart layer cache: the pixels one drawing plotted, recorded by
// watching the raster, to be applied again instead of drawn again.
#pragma once

#include <cstdint>
#include <vector>

#include "console/graphics/chart_drawing.h"
#include "console/graphics/painter.h"
#include "console/raster/raster.h"
#include "console/text/text_grid.h"

namespace mirqa::console {

// The pixels one drawing plotted, kept to be applied again (see
// Console::BeginLayer). Owned by whoever caches the drawing.
class RasterLayer {
 public:
  bool Usable() const { return usable_; }

 private:
  friend class LayerRecorder;
  bool usable_ = false;
  // what the drawing depended on
  Viewport viewport_;
  WorldWindow world_;
  int textColour_ = 0;
  // While recording: which pixels of the viewport rectangle the drawing
  // plotted, a bit each, one byte for every eight pixels of a row (bit i is
  // pixel i of the byte's word). What it left there is read from the raster
  // when the recording ends: nothing else writes it without spoiling it.
  int left_ = 0, top_ = 0, stride_ = 0, height_ = 0;
  std::vector<std::uint8_t> plotted_;
  // What it left: the words of the raster it plotted in, the cells it drew
  // over, and the state.
  std::vector<RasterWord> words_;
  std::vector<std::uint16_t> cells_;
  WorldWindow endWorld_;
  PenState endPen_;
  int endTextColour_ = 0;
};

// Records one layer at a time. A drawing that sets its own pen, stroke
// colour and scale before using them can be applied again instead of drawn,
// as long as the viewport, the world window and the text colour are as they
// were when it was recorded. Any write to the raster other than a plotted
// pixel (text, fills, clearing, a new viewport) while recording leaves the
// layer unusable.
class LayerRecorder final : private RasterObserver {
 public:
  LayerRecorder(Raster& raster, Painter& painter, TextGrid& text) : raster_(raster), painter_(painter), text_(text) {}
  LayerRecorder(const LayerRecorder&) = delete;
  LayerRecorder& operator=(const LayerRecorder&) = delete;

  // Also keeps the drawing record's shapes with the layer.
  void AttachDrawing(ChartDrawing* drawing) { drawing_ = drawing; }

  void Begin(RasterLayer& layer);
  void End();
  // Applies a recorded layer and returns true, or returns false and changes
  // nothing when the layer is unusable or does not fit the current state.
  bool Apply(const RasterLayer& layer);

 private:
  void Plotted(int x, int y) override {
    if (spoiled_) return;
    RasterLayer& layer = *recording_;
    const int column = x - layer.left_, row = y - layer.top_;
    assert(column >= 0 && column < layer.stride_ && row >= 0 && row < layer.height_);
    const auto at = static_cast<std::size_t>(row * (layer.stride_ / kCellWidth) + column / kCellWidth);
    layer.plotted_[at] |= static_cast<std::uint8_t>(1U << (column % kCellWidth));
  }
  void Overwritten() override { spoiled_ = true; }

  Raster& raster_;
  Painter& painter_;
  TextGrid& text_;
  ChartDrawing* drawing_ = nullptr;
  RasterLayer* recording_ = nullptr;
  bool spoiled_ = false;
};

}  // namespace mirqa::console
