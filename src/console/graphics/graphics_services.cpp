// Graphics on the console raster: the clipping viewport, the world window
// mapped onto it, lines, circles, ellipses and arcs, single pixels and the
// pen-driven stroke strings that draw the chart labels.
//
// Every coordinate that enters from the program is clamped to a generous
// range first, so no arithmetic below can overflow and no loop runs longer
// than the raster (lines) or a bounded radius (circles), whatever is passed.
#include <algorithm>
#include <cassert>
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "console/console.h"
#include "console/graphics/chart_drawing.h"
#include "console/graphics/pixel_rounding.h"

namespace mirqa::console {
namespace {

// The ellipse decision terms grow with rx^2 * ry^2 and must stay in 64 bits.
constexpr int kEllipseRadiusLimit = 1 << 14;
constexpr long kStrokeNumberLimit = 1'000'000;

int ClampInt(long long value, int limit) {
  return static_cast<int>(std::clamp<long long>(value, -limit, limit));
}

int Attribute(int colour) { return colour & 0x0F; }

// A cheap stand-in for atan2 that grows monotonically with the angle,
// 0 at +x, 1 at +y, 2 at -x, 3 at -y, approaching 4 just below +x. Arcs
// compare these instead of calling trig functions for every pixel.
double DiamondAngle(double x, double y) {
  if (y >= 0) return x >= 0 ? y / (x + y) : 1 - x / (-x + y);
  return x < 0 ? 2 - y / (-x - y) : 3 + x / (x - y);
}

// The part of a circle or ellipse that an arc keeps, in diamond units.
struct ArcFilter {
  bool full = true;
  double start = 0;
  double sweep = 4;

  // dx to the right, dy upwards, already scaled to the parametric angle.
  bool Keeps(double dx, double dy) const {
    if (full || (dx == 0 && dy == 0)) return true;
    double offset = DiamondAngle(dx, dy) - start;
    if (offset < 0) offset += 4;
    constexpr double kSlack = 1e-9;  // endpoints computed through cos/sin
    return offset <= sweep + kSlack || offset >= 4 - kSlack;
  }
};

// Angles run counterclockwise on the screen; an end angle of 0 means a full
// turn, so "from 3.1 to 0" is the lower half and a bit, ending at +x.
ArcFilter MakeArcFilter(std::optional<float> startAngle, std::optional<float> endAngle) {
  ArcFilter filter;
  if (!startAngle && !endAngle) return filter;
  constexpr long double kTurn = 2 * std::numbers::pi_v<long double>;
  const long double start = startAngle.value_or(0.0f);
  const long double end = endAngle.value_or(0.0f) == 0 ? kTurn : *endAngle;
  const long double raw = end - start;
  if (!std::isfinite(raw) || raw >= kTurn) return filter;
  long double sweep = std::fmod(raw, kTurn);
  if (sweep < 0) sweep += kTurn;
  const long double stop = start + sweep;
  filter.full = false;
  filter.start = DiamondAngle(static_cast<double>(std::cos(start)), static_cast<double>(std::sin(start)));
  if (sweep == 0) {
    filter.sweep = 0;
  } else {
    const double stopDiamond =
        DiamondAngle(static_cast<double>(std::cos(stop)), static_cast<double>(std::sin(stop)));
    double diamondSweep = stopDiamond - filter.start;
    if (diamondSweep < 0) diamondSweep += 4;
    // Half a turn is exactly 2 diamond units, so rounding near the ends of
    // the range can be told apart from a real sweep.
    constexpr long double kQuarter = std::numbers::pi_v<long double> / 2;
    if (sweep < kQuarter && diamondSweep > 3) diamondSweep = 0;
    if (sweep > 3 * kQuarter && diamondSweep < 1) diamondSweep = 4;
    filter.sweep = diamondSweep;
  }
  return filter;
}

// Calls plot(dx, dy) for every pixel of the midpoint circle ring of radius r
// around the origin (dy downwards). Octant seams repeat a pixel; harmless.
template <typename Plot>
void ForEachCirclePixel(int r, Plot&& plot) {
  long long x = r, y = 0, err = 1 - static_cast<long long>(r);
  while (x >= y) {
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    plot(ix, iy), plot(-ix, iy), plot(ix, -iy), plot(-ix, -iy);
    plot(iy, ix), plot(-iy, ix), plot(iy, -ix), plot(-iy, -ix);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

// Midpoint ellipse with half-axes a (x) and b (y), decision terms scaled by 4
// so they stay integral.
template <typename Plot>
void ForEachEllipsePixel(int a, int b, Plot&& plot) {
  auto plot4 = [&](long long x, long long y) {
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    plot(ix, iy), plot(-ix, iy), plot(ix, -iy), plot(-ix, -iy);
  };
  if (a == 0 || b == 0) {  // flat: a straight segment
    for (int i = 0; i <= a; ++i) plot4(i, 0);
    for (int i = 0; i <= b; ++i) plot4(0, i);
    return;
  }
  const long long a2 = static_cast<long long>(a) * a, b2 = static_cast<long long>(b) * b;
  long long x = 0, y = b;
  // Region 1: slope above -1, step x, decide on y at (x + 1, y - 1/2).
  long long d = 4 * b2 - 4 * a2 * b + a2;
  while (b2 * x < a2 * y) {
    plot4(x, y);
    if (d >= 0) {
      d -= 8 * a2 * (y - 1);
      --y;
    }
    d += 4 * b2 * (2 * x + 3);
    ++x;
  }
  // Region 2: step y, decide on x at (x + 1/2, y - 1).
  d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    plot4(x, y);
    if (d <= 0) {
      d += 8 * b2 * (x + 1);
      ++x;
    }
    d += 4 * a2 * (3 - 2 * y);
    --y;
  }
}

// Reads an optional decimal number at text[pos], skipping blanks before it.
std::optional<long> ReadStrokeNumber(std::string_view text, std::size_t& pos) {
  std::size_t probe = pos;
  while (probe < text.size() && text[probe] == ' ') ++probe;
  if (probe >= text.size() || text[probe] < '0' || text[probe] > '9') return std::nullopt;
  long value = 0;
  while (probe < text.size() && text[probe] >= '0' && text[probe] <= '9') {
    value = std::min(value * 10 + (text[probe] - '0'), kStrokeNumberLimit);
    ++probe;
  }
  pos = probe;
  return value;
}

}  // namespace

// --- pixel primitives ------------------------------------------------------

void Console::PlotPixel(int x, int y, int colour) {
  if (x < viewX1_ || x > viewX2_ || y < viewY1_ || y > viewY2_) return;
  if (!Raster::InScreen(x, y)) return;
  parts_->raster.Plot(x, y, static_cast<std::uint8_t>(Attribute(colour)));
}

void Console::FillRect(int x1, int y1, int x2, int y2, int colour) {
  parts_->raster.Fill(x1, y1, x2, y2, static_cast<std::uint8_t>(Attribute(colour)));
}

// The line steps along its longer axis; the other coordinate is the exact
// slope rounded to the nearest pixel, which is the Bresenham raster. Only
// the steps whose major coordinate lies inside the clip rectangle are
// visited, so a line to a far-away point costs no more than a short one.
void Console::DrawPixelLine(int xa, int ya, int xb, int yb, int colour) {
  const int clipX1 = std::max(viewX1_, 0), clipX2 = std::min(viewX2_, kScreenWidth - 1);
  const int clipY1 = std::max(viewY1_, 0), clipY2 = std::min(viewY2_, kScreenHeight - 1);
  if (clipX1 > clipX2 || clipY1 > clipY2) return;

  const long long dx = static_cast<long long>(xb) - xa, dy = static_cast<long long>(yb) - ya;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long long major = xMajor ? std::llabs(dx) : std::llabs(dy);
  const long long minor = xMajor ? std::llabs(dy) : std::llabs(dx);
  if (major == 0) {
    PlotPixel(xa, ya, colour);
    return;
  }
  const long long majorStart = xMajor ? xa : ya, minorStart = xMajor ? ya : xa;
  const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const long long clipLow = xMajor ? clipX1 : clipY1, clipHigh = xMajor ? clipX2 : clipY2;

  long long first = majorStep > 0 ? clipLow - majorStart : majorStart - clipHigh;
  long long last = majorStep > 0 ? clipHigh - majorStart : majorStart - clipLow;
  first = std::max(first, 0LL);
  last = std::min(last, major);
  for (long long i = first; i <= last; ++i) {
    const long long along = majorStart + majorStep * i;
    const long long across = minorStart + minorStep * ((2 * i * minor + major) / (2 * major));
    const long long x = xMajor ? along : across, y = xMajor ? across : along;
    PlotPixel(static_cast<int>(x), static_cast<int>(y), colour);
  }
}

// --- coordinates -----------------------------------------------------------

// Pixels per world unit along each axis, kept with the world window and
// the viewport that they are computed from.
void Console::UpdateWorldScale() {
  const long double spanX = static_cast<long double>(worldX2_) - worldX1_;
  columnScale_ = spanX == 0 ? 0 : (static_cast<long double>(viewX2_) - viewX1_) / spanX;
  const long double spanY = static_cast<long double>(worldY2_) - worldY1_;
  rowScale_ = spanY == 0 ? 0 : (static_cast<long double>(viewY2_) - viewY1_) / spanY;
}

int Console::WorldToColumn(float x) const {
  if (!worldSet_) return ClampInt(static_cast<long long>(viewX1_) + RoundToPixel(x), kCoordLimit);
  return ClampInt(static_cast<long long>(viewX1_) +
                      RoundToPixel((static_cast<long double>(x) - worldX1_) * columnScale_),
                  kCoordLimit);
}

int Console::WorldToRow(float y) const {
  if (!worldSet_) return ClampInt(static_cast<long long>(viewY1_) + RoundToPixel(y), kCoordLimit);
  return ClampInt(static_cast<long long>(viewY1_) +
                      RoundToPixel((static_cast<long double>(worldY2_) - y) * rowScale_),
                  kCoordLimit);
}

double Console::ExactColumn(float x) const {
  if (!worldSet_) return viewX1_ + static_cast<double>(x);
  return static_cast<double>(viewX1_ + (static_cast<long double>(x) - worldX1_) * columnScale_);
}

double Console::ExactRow(float y) const {
  if (!worldSet_) return viewY1_ + static_cast<double>(y);
  return static_cast<double>(viewY1_ + (static_cast<long double>(worldY2_) - y) * rowScale_);
}

void Console::RecordShape(int kind, int colour, double a, double b, double c, double d, double start, double end) {
  if (!drawing_ || !viewportSet_) return;
  drawing_->Add({static_cast<ChartDrawing::Shape::Kind>(kind), colour, a, b, c, d, start, end});
}

// --- operations ------------------------------------------------------------

void Console::SetGraphicsViewport(int x1, int y1, int x2, int y2, int fill, int border) {
  x1 = ClampInt(x1, kCoordLimit), x2 = ClampInt(x2, kCoordLimit);
  y1 = ClampInt(y1, kCoordLimit), y2 = ClampInt(y2, kCoordLimit);
  viewportSet_ = true;
  viewX1_ = std::min(x1, x2), viewX2_ = std::max(x1, x2);
  viewY1_ = std::min(y1, y2), viewY2_ = std::max(y1, y2);
  UpdateWorldScale();

  FillRect(viewX1_, viewY1_, viewX2_, viewY2_, fill);
  // The frame lies just outside the clip rectangle, so it is drawn unclipped
  // and survives clearing the viewport.
  const int left = viewX1_ - 1, right = viewX2_ + 1, top = viewY1_ - 1, bottom = viewY2_ + 1;
  FillRect(left, top, right, top, border);
  FillRect(left, bottom, right, bottom, border);
  FillRect(left, top, left, bottom, border);
  FillRect(right, top, right, bottom, border);

  if (drawing_) drawing_->Viewport(viewX1_, viewY1_, viewX2_, viewY2_, Attribute(fill), Attribute(border));
  penX_ = (viewX1_ + viewX2_ + 1) / 2;
  penY_ = (viewY1_ + viewY2_ + 1) / 2;
  strokeScale_.reset();
}

// --- layers ------------------------------------------------------------------

// The layer covers the clip rectangle widened to whole cells, so that each
// word of it is one glyph row of one cell.

void Console::BeginLayer(RasterLayer& layer) {
  parts_->raster.Settle();
  layer = RasterLayer{};
  layer.viewportSet_ = viewportSet_;
  layer.viewX1_ = viewX1_, layer.viewY1_ = viewY1_, layer.viewX2_ = viewX2_, layer.viewY2_ = viewY2_;
  layer.worldSet_ = worldSet_;
  layer.worldX1_ = worldX1_, layer.worldY1_ = worldY1_, layer.worldX2_ = worldX2_, layer.worldY2_ = worldY2_;
  layer.textColour_ = parts_->text.Colour();
  const int clipX1 = std::max(viewX1_, 0), clipX2 = std::min(viewX2_, kScreenWidth - 1);
  const int clipY1 = std::max(viewY1_, 0), clipY2 = std::min(viewY2_, kScreenHeight - 1);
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
  layer->endWorldSet_ = worldSet_;
  layer->endWorldX1_ = worldX1_, layer->endWorldY1_ = worldY1_;
  layer->endWorldX2_ = worldX2_, layer->endWorldY2_ = worldY2_;
  layer->penX_ = penX_, layer->penY_ = penY_;
  layer->strokeColour_ = strokeColour_;
  layer->strokeScale_ = strokeScale_;
  layer->endTextColour_ = parts_->text.Colour();
  layer->usable_ = !layerSpoiled_;
}

bool Console::ApplyLayer(const RasterLayer& layer) {
  const bool fits = layer.usable_ && !recording_ && layer.viewportSet_ == viewportSet_ && layer.viewX1_ == viewX1_ &&
                    layer.viewY1_ == viewY1_ && layer.viewX2_ == viewX2_ && layer.viewY2_ == viewY2_ &&
                    layer.worldSet_ == worldSet_ && layer.worldX1_ == worldX1_ && layer.worldY1_ == worldY1_ &&
                    layer.worldX2_ == worldX2_ && layer.worldY2_ == worldY2_ && layer.textColour_ == parts_->text.Colour();
  if (!fits) return false;
  parts_->raster.WriteWords(layer.words_, layer.top_, layer.top_ + layer.height_ - 1, layer.cells_);
  worldSet_ = layer.endWorldSet_;
  worldX1_ = layer.endWorldX1_, worldY1_ = layer.endWorldY1_;
  worldX2_ = layer.endWorldX2_, worldY2_ = layer.endWorldY2_;
  UpdateWorldScale();
  penX_ = layer.penX_, penY_ = layer.penY_;
  strokeColour_ = layer.strokeColour_;
  strokeScale_ = layer.strokeScale_;
  parts_->text.SetColour(layer.endTextColour_);
  if (drawing_) drawing_->LayerApplied(&layer);
  return true;
}

void Console::SetWorldWindow(float wx1, float wy1, float wx2, float wy2) {
  worldSet_ = true;
  worldX1_ = wx1, worldY1_ = wy1, worldX2_ = wx2, worldY2_ = wy2;
  UpdateWorldScale();
}

void Console::DrawLine(float xa, float ya, float xb, float yb, int colour) {
  strokeColour_ = Attribute(colour);
  RecordShape(0, strokeColour_, ExactColumn(xa), ExactRow(ya), ExactColumn(xb), ExactRow(yb));
  DrawPixelLine(WorldToColumn(xa), WorldToRow(ya), WorldToColumn(xb), WorldToRow(yb), strokeColour_);
}

void Console::DrawCircle(float cx, float cy, float radius, int colour, std::optional<float> startAngle,
                         std::optional<float> endAngle, std::optional<float> aspect) {
  strokeColour_ = Attribute(colour);
  const int centreX = WorldToColumn(cx), centreY = WorldToRow(cy);

  // The radius counts in world x units, so it scales with the columns.
  long double pixels = radius;
  if (worldSet_) pixels *= columnScale_;
  if (std::isnan(pixels)) return;
  const int rx = std::abs(RoundToPixel(pixels));
  int ry = rx;
  if (aspect && std::isfinite(*aspect) && *aspect != 1.0f) {
    ry = std::abs(RoundToPixel(static_cast<long double>(rx) * *aspect));
  }

  const int clipX1 = std::max(viewX1_, 0), clipX2 = std::min(viewX2_, kScreenWidth - 1);
  const int clipY1 = std::max(viewY1_, 0), clipY2 = std::min(viewY2_, kScreenHeight - 1);
  if (clipX1 > clipX2 || clipY1 > clipY2) return;
  if (static_cast<long long>(centreX) + rx < clipX1 || static_cast<long long>(centreX) - rx > clipX2 ||
      static_cast<long long>(centreY) + ry < clipY1 || static_cast<long long>(centreY) - ry > clipY2) {
    return;
  }

  const ArcFilter arc = MakeArcFilter(startAngle, endAngle);
  if (drawing_) {
    const double exactX = static_cast<double>(pixels < 0 ? -pixels : pixels);
    const double exactY = aspect && std::isfinite(*aspect) && *aspect != 1.0f ? exactX * std::fabs(*aspect) : exactX;
    if (arc.full) {
      RecordShape(1, strokeColour_, ExactColumn(cx), ExactRow(cy), exactX, exactY);
    } else {
      const double start = startAngle.value_or(0.0f);
      const double end = endAngle.value_or(0.0f) == 0 ? 2 * std::numbers::pi : *endAngle;
      RecordShape(2, strokeColour_, ExactColumn(cx), ExactRow(cy), exactX, exactY, start, end);
    }
  }
  const int colourNow = strokeColour_;
  // dy arrives downwards; the arc test wants it upwards and, for an ellipse,
  // as the parametric angle, hence the cross-scaling by the other half-axis.
  auto plot = [&](int dx, int dy) {
    const long long x = static_cast<long long>(centreX) + dx, y = static_cast<long long>(centreY) + dy;
    if (x < clipX1 || x > clipX2 || y < clipY1 || y > clipY2) return;
    if (!arc.full && !arc.Keeps(static_cast<double>(dx) * ry, -static_cast<double>(dy) * rx)) return;
    PlotPixel(static_cast<int>(x), static_cast<int>(y), colourNow);
  };

  if (rx == ry) {
    // A huge circle around the whole viewport touches none of it.
    const auto far = [&](int px, int py) {
      const long double ddx = static_cast<long double>(px) - centreX, ddy = static_cast<long double>(py) - centreY;
      return ddx * ddx + ddy * ddy < (static_cast<long double>(rx) - 1) * (rx - 1);
    };
    if (rx > 1 && far(clipX1, clipY1) && far(clipX2, clipY1) && far(clipX1, clipY2) && far(clipX2, clipY2)) {
      return;
    }
    ForEachCirclePixel(rx, plot);
  } else {
    ForEachEllipsePixel(std::min(rx, kEllipseRadiusLimit), std::min(ry, kEllipseRadiusLimit), plot);
  }
}

void Console::SetPixel(float x, float y, std::optional<int> colour) {
  strokeColour_ = Attribute(colour.value_or(parts_->text.Colour()));
  penX_ = WorldToColumn(x);
  penY_ = WorldToRow(y);
  PlotPixel(penX_, penY_, strokeColour_);
  RecordShape(3, strokeColour_, penX_, penY_, 0, 0);
}

void Console::DrawStrokes(std::string_view strokes) {
  bool blind = false;  // a "b" prefix waits for the next move
  std::size_t pos = 0;
  while (pos < strokes.size()) {
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(strokes[pos++])));
    if (letter == 'b') {
      blind = true;
      continue;
    }
    if (letter == 'c' || letter == 's') {
      const std::optional<long> value = ReadStrokeNumber(strokes, pos);
      if (letter == 'c' && value && *value <= 15) strokeColour_ = static_cast<int>(*value);
      if (letter == 's' && value && *value >= 1 && *value <= 255) strokeScale_ = static_cast<int>(*value);
      continue;
    }
    int stepX = 0, stepY = 0;
    switch (letter) {
      case 'u': stepY = -1; break;
      case 'd': stepY = 1; break;
      case 'l': stepX = -1; break;
      case 'r': stepX = 1; break;
      default: continue;  // blanks, stray digits and unknown letters
    }
    const long units = ReadStrokeNumber(strokes, pos).value_or(1);
    // Scaled moves round towards zero per command, so small steps can vanish.
    const long long length = strokeScale_ ? units * static_cast<long long>(*strokeScale_) / 4 : units;
    const int newX = ClampInt(penX_ + stepX * length, kCoordLimit);
    const int newY = ClampInt(penY_ + stepY * length, kCoordLimit);
    if (!blind) {
      DrawPixelLine(penX_, penY_, newX, newY, strokeColour_);
      RecordShape(0, strokeColour_, penX_, penY_, newX, newY);
    }
    penX_ = newX, penY_ = newY;
    blind = false;
  }
}

}  // namespace mirqa::console
