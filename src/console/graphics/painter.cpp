// The painter's drawing: the clipping viewport, the world window mapped onto
// it, lines, circles, ellipses and arcs, single pixels and the pen-driven
// stroke strings that draw the chart labels.
//
// Every coordinate that enters from the program is clamped to a generous
// range first, so no arithmetic below can overflow and no loop runs longer
// than the raster (lines) or a bounded radius (circles), whatever is passed.
#include "console/graphics/painter.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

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


using Kind = ChartDrawing::Shape::Kind;

}  // namespace

void Painter::Reset() {
  viewport_ = Viewport{};
  // The world window's corners stay; without it they are not used.
  world_.set = false;
  UpdateWorldScale();
  pen_ = PenState{kScreenWidth / 2, kScreenHeight / 2, 15, std::nullopt};
}

void Painter::Restore(const WorldWindow& world, const PenState& pen) {
  world_ = world;
  UpdateWorldScale();
  pen_ = pen;
}

// --- pixel primitives ------------------------------------------------------

void Painter::PlotPixel(int x, int y, int colour) {
  if (x < viewport_.x1 || x > viewport_.x2 || y < viewport_.y1 || y > viewport_.y2) return;
  if (!Raster::InScreen(x, y)) return;
  raster_.Plot(x, y, static_cast<std::uint8_t>(Attribute(colour)));
}

// The line steps along its longer axis; the other coordinate is the exact
// slope rounded to the nearest pixel, which is the Bresenham raster. Only
// the steps whose major coordinate lies inside the clip rectangle are
// visited, so a line to a far-away point costs no more than a short one.
void Painter::DrawPixelLine(int xa, int ya, int xb, int yb, int colour) {
  const int clipX1 = std::max(viewport_.x1, 0), clipX2 = std::min(viewport_.x2, kScreenWidth - 1);
  const int clipY1 = std::max(viewport_.y1, 0), clipY2 = std::min(viewport_.y2, kScreenHeight - 1);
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
void Painter::UpdateWorldScale() {
  const long double spanX = static_cast<long double>(world_.x2) - world_.x1;
  columnScale_ = spanX == 0 ? 0 : (static_cast<long double>(viewport_.x2) - viewport_.x1) / spanX;
  const long double spanY = static_cast<long double>(world_.y2) - world_.y1;
  rowScale_ = spanY == 0 ? 0 : (static_cast<long double>(viewport_.y2) - viewport_.y1) / spanY;
}

int Painter::WorldToColumn(float x) const {
  if (!world_.set) return ClampInt(static_cast<long long>(viewport_.x1) + RoundToPixel(x), kCoordLimit);
  return ClampInt(static_cast<long long>(viewport_.x1) +
                      RoundToPixel((static_cast<long double>(x) - world_.x1) * columnScale_),
                  kCoordLimit);
}

int Painter::WorldToRow(float y) const {
  if (!world_.set) return ClampInt(static_cast<long long>(viewport_.y1) + RoundToPixel(y), kCoordLimit);
  return ClampInt(static_cast<long long>(viewport_.y1) +
                      RoundToPixel((static_cast<long double>(world_.y2) - y) * rowScale_),
                  kCoordLimit);
}

double Painter::ExactColumn(float x) const {
  if (!world_.set) return viewport_.x1 + static_cast<double>(x);
  return static_cast<double>(viewport_.x1 + (static_cast<long double>(x) - world_.x1) * columnScale_);
}

double Painter::ExactRow(float y) const {
  if (!world_.set) return viewport_.y1 + static_cast<double>(y);
  return static_cast<double>(viewport_.y1 + (static_cast<long double>(world_.y2) - y) * rowScale_);
}

void Painter::Record(Kind kind, int colour, double a, double b, double c, double d, double start, double end) {
  if (!drawing_ || !viewport_.set) return;
  drawing_->Add({kind, colour, a, b, c, d, start, end});
}

// --- operations ------------------------------------------------------------

void Painter::SetViewport(int x1, int y1, int x2, int y2, int fill, int border) {
  x1 = ClampInt(x1, kCoordLimit), x2 = ClampInt(x2, kCoordLimit);
  y1 = ClampInt(y1, kCoordLimit), y2 = ClampInt(y2, kCoordLimit);
  viewport_ = {true, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  UpdateWorldScale();

  const Viewport& v = viewport_;
  raster_.Fill(v.x1, v.y1, v.x2, v.y2, static_cast<std::uint8_t>(Attribute(fill)));
  // The frame lies just outside the clip rectangle, so it is drawn unclipped
  // and survives clearing the viewport.
  const int left = v.x1 - 1, right = v.x2 + 1, top = v.y1 - 1, bottom = v.y2 + 1;
  const auto frame = static_cast<std::uint8_t>(Attribute(border));
  raster_.Fill(left, top, right, top, frame);
  raster_.Fill(left, bottom, right, bottom, frame);
  raster_.Fill(left, top, left, bottom, frame);
  raster_.Fill(right, top, right, bottom, frame);

  if (drawing_) drawing_->Viewport(v.x1, v.y1, v.x2, v.y2, Attribute(fill), Attribute(border));
  pen_.x = (v.x1 + v.x2 + 1) / 2;
  pen_.y = (v.y1 + v.y2 + 1) / 2;
  pen_.strokeScale.reset();
}

void Painter::ClearViewport() {
  raster_.Fill(viewport_.x1, viewport_.y1, viewport_.x2, viewport_.y2, 0);
  if (drawing_) drawing_->Cleared();
}

void Painter::SetWorldWindow(float wx1, float wy1, float wx2, float wy2) {
  world_ = {true, wx1, wy1, wx2, wy2};
  UpdateWorldScale();
}

void Painter::DrawLine(float xa, float ya, float xb, float yb, int colour) {
  pen_.strokeColour = Attribute(colour);
  Record(Kind::Line, pen_.strokeColour, ExactColumn(xa), ExactRow(ya), ExactColumn(xb), ExactRow(yb));
  DrawPixelLine(WorldToColumn(xa), WorldToRow(ya), WorldToColumn(xb), WorldToRow(yb), pen_.strokeColour);
}

void Painter::DrawCircle(float cx, float cy, float radius, int colour, std::optional<float> startAngle,
                         std::optional<float> endAngle, std::optional<float> aspect) {
  pen_.strokeColour = Attribute(colour);
  const int centreX = WorldToColumn(cx), centreY = WorldToRow(cy);

  // The radius counts in world x units, so it scales with the columns.
  long double pixels = radius;
  if (world_.set) pixels *= columnScale_;
  if (std::isnan(pixels)) return;
  const int rx = std::abs(RoundToPixel(pixels));
  int ry = rx;
  if (aspect && std::isfinite(*aspect) && *aspect != 1.0f) {
    ry = std::abs(RoundToPixel(static_cast<long double>(rx) * *aspect));
  }

  const int clipX1 = std::max(viewport_.x1, 0), clipX2 = std::min(viewport_.x2, kScreenWidth - 1);
  const int clipY1 = std::max(viewport_.y1, 0), clipY2 = std::min(viewport_.y2, kScreenHeight - 1);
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
      Record(Kind::Ellipse, pen_.strokeColour, ExactColumn(cx), ExactRow(cy), exactX, exactY);
    } else {
      const double start = startAngle.value_or(0.0f);
      const double end = endAngle.value_or(0.0f) == 0 ? 2 * std::numbers::pi : *endAngle;
      Record(Kind::Arc, pen_.strokeColour, ExactColumn(cx), ExactRow(cy), exactX, exactY, start, end);
    }
  }
  const int colourNow = pen_.strokeColour;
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

void Painter::SetPixel(float x, float y, int colour) {
  pen_.strokeColour = Attribute(colour);
  pen_.x = WorldToColumn(x);
  pen_.y = WorldToRow(y);
  PlotPixel(pen_.x, pen_.y, pen_.strokeColour);
  Record(Kind::Pixel, pen_.strokeColour, pen_.x, pen_.y, 0, 0);
}

void Painter::DrawStrokes(std::string_view strokes) {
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
      if (letter == 'c' && value && *value <= 15) pen_.strokeColour = static_cast<int>(*value);
      if (letter == 's' && value && *value >= 1 && *value <= 255) pen_.strokeScale = static_cast<int>(*value);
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
    const long long length = pen_.strokeScale ? units * static_cast<long long>(*pen_.strokeScale) / 4 : units;
    const int newX = ClampInt(pen_.x + stepX * length, kCoordLimit);
    const int newY = ClampInt(pen_.y + stepY * length, kCoordLimit);
    if (!blind) {
      DrawPixelLine(pen_.x, pen_.y, newX, newY, pen_.strokeColour);
      Record(Kind::Line, pen_.strokeColour, pen_.x, pen_.y, newX, newY);
    }
    pen_.x = newX, pen_.y = newY;
    blind = false;
  }
}

}  // namespace mirqa::console
