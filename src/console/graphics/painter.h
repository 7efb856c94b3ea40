// The painter: the clipping viewport, the world window mapped onto it, the
// pen, and the drawing of lines, circles, ellipses, arcs, single pixels and
// the pen-driven stroke strings that draw the chart labels. It draws only
// into the raster, and hands each shape drawn inside the viewport to an
// attached drawing record as well.
#pragma once

#include <optional>
#include <string_view>

#include "console/graphics/chart_drawing.h"
#include "console/raster/raster.h"
#include "console/screen_geometry.h"

namespace mirqa::console {

// The clip rectangle, absolute and inclusive; the whole screen when no
// viewport is set.
struct Viewport {
  bool set = false;
  int x1 = 0, y1 = 0, x2 = kScreenWidth - 1, y2 = kScreenHeight - 1;
  friend bool operator==(const Viewport&, const Viewport&) = default;
};

// The world window: world coordinates that map onto the viewport's corners.
struct WorldWindow {
  bool set = false;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const WorldWindow&, const WorldWindow&) = default;
};

// What a drawing leaves behind for the next one to start from.
struct PenState {
  int x = 0, y = 0;  // absolute pixel
  int strokeColour = 15;
  std::optional<int> strokeScale;
};

class Painter {
 public:
  explicit Painter(Raster& raster) : raster_(raster) { Reset(); }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void AttachDrawing(ChartDrawing* drawing) { drawing_ = drawing; }

  // No viewport and no world window, the pen at the centre of the screen.
  void Reset();
  void SetViewport(int x1, int y1, int x2, int y2, int fill, int border);
  void SetWorldWindow(float wx1, float wy1, float wx2, float wy2);
  void DrawLine(float xa, float ya, float xb, float yb, int colour);
  void DrawCircle(float cx, float cy, float radius, int colour, std::optional<float> startAngle,
                  std::optional<float> endAngle, std::optional<float> aspect);
  void SetPixel(float x, float y, int colour);
  void DrawStrokes(std::string_view strokes);
  // The inside of the viewport to attribute 0.
  void ClearViewport();

  const Viewport& CurrentViewport() const { return viewport_; }
  const WorldWindow& CurrentWorld() const { return world_; }
  const PenState& Pen() const { return pen_; }
  // The world window and pen a recorded drawing left behind.
  void Restore(const WorldWindow& world, const PenState& pen);

 private:
  void PlotPixel(int x, int y, int colour);  // absolute pixel, clipped to the viewport
  void DrawPixelLine(int xa, int ya, int xb, int yb, int colour);
  void UpdateWorldScale();
  int WorldToColumn(float x) const;  // absolute pixel column
  int WorldToRow(float y) const;     // absolute pixel row
  double ExactColumn(float x) const;  // the same, before rounding
  double ExactRow(float y) const;
  void Record(ChartDrawing::Shape::Kind kind, int colour, double a, double b, double c, double d, double start = 0,
              double end = 0);

  Raster& raster_;
  ChartDrawing* drawing_ = nullptr;
  Viewport viewport_;
  WorldWindow world_;
  long double columnScale_ = 0, rowScale_ = 0;  // pixels per world unit
  PenState pen_;
};

}  // namespace mirqa::console
