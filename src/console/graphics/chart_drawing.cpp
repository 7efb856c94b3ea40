/*
 * Collects shapes in drawing order and turns them into SVG text on request. Add ignores shapes
 * until Viewport has been called; Viewport, Cleared and Reset each empty the list. Between
 * LayerBegun and LayerEnded shapes still go into the same list, and the end copies the stretch
 * added since the start, which LayerApplied appends again later. Svg only reads this state.
 */
#include "console/graphics/chart_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <numbers>

namespace mirqa::console {
namespace {

// Raster pixel n covers n .. n + 1: a position that the raster rounds to
// pixel n is drawn about its centre, n + 0.5.
constexpr double kCentre = 0.5;

// Appends printf-formatted text; one call per element keeps the writer
// small in the browser build.
[[gnu::format(printf, 2, 3)]] void Append(std::string& out, const char* format, ...) {
  char text[256];
  std::va_list values;
  va_start(values, format);
  const int length = std::vsnprintf(text, sizeof text, format, values);
  va_end(values);
  // vsnprintf returns the length the full text would have had, so a 300-character element is cut
  // to the 255 that fit; a negative result appends nothing.
  if (length > 0) out.append(text, static_cast<std::size_t>(std::min<int>(length, sizeof text - 1)));
}

}  // namespace

// The kept layer survives a new viewport, so LayerApplied can still add its shapes afterwards.
void ChartDrawing::Viewport(int x1, int y1, int x2, int y2, int fill, int border) {
  set_ = true;
  x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2, fill_ = fill, border_ = border;
  shapes_.clear();
}

void ChartDrawing::Cleared() {
  fill_ = 0;
  shapes_.clear();
}

// The rectangle and set_ stay, so later shapes are still accepted.
void ChartDrawing::Reset() {
  fill_ = border_ = 0;
  shapes_.clear();
}

void ChartDrawing::LayerBegun(const RasterLayer* layer) {
  recording_ = layer;
  // An index stays valid when push_back moves the vector's storage; an iterator would not.
  recordingFrom_ = shapes_.size();
}

void ChartDrawing::LayerEnded() {
  // Clearing while recording can leave the list shorter than the starting index; the earlier kept
  // layer then stays.
  if (recording_ && recordingFrom_ <= shapes_.size()) {
    layer_ = recording_;
    layerShapes_.assign(shapes_.begin() + static_cast<std::ptrdiff_t>(recordingFrom_), shapes_.end());
  }
  recording_ = nullptr;
}

void ChartDrawing::LayerApplied(const RasterLayer* layer) {
  // Layers are matched by address and not dereferenced here.
  if (layer != layer_ || !set_) return;
  shapes_.insert(shapes_.end(), layerShapes_.begin(), layerShapes_.end());
}

std::string ChartDrawing::Svg(const Palette& palette) const {
  std::array<unsigned, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = WidenLevel(palette[i].red) << 16 | WidenLevel(palette[i].green) << 8 | WidenLevel(palette[i].blue);
  }
  auto colour = [&](int attribute) { return colours[static_cast<std::size_t>(attribute & 0x0F)]; };
  // The frame lies one pixel outside the viewport: x1 = 10 and x2 = 20 give left 9 and width 13,
  // pixels 9 to 21.
  const int left = x1_ - 1, top = y1_ - 1, width = x2_ - x1_ + 3, height = y2_ - y1_ + 3;
  std::string svg;
  Append(svg,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
         "viewBox=\"%d %d %d %d\" width=\"%d\" height=\"%d\">\n",
         left, top, width, height, 2 * width, 2 * height);
  if (!set_) {
    svg += "</svg>\n";
    return svg;
  }
  Append(svg, "<rect x=\"%d.5\" y=\"%d.5\" width=\"%d\" height=\"%d\" fill=\"#%06x\" stroke=\"#%06x\"/>\n", left,
         top, width - 1, height - 1, colour(fill_), colour(border_));
  svg += "<g fill=\"none\" stroke-width=\"1\">\n";
  for (const Shape& shape : shapes_) {
    const double x = shape.a + kCentre, y = shape.b + kCentre;
    switch (shape.kind) {
      case Shape::Kind::Line:
        Append(svg, "<line x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" stroke=\"#%06x\"/>\n", x, y, shape.c + kCentre,
               shape.d + kCentre, colour(shape.colour));
        break;
      case Shape::Kind::Ellipse:
        if (shape.c == shape.d) {
          Append(svg, "<circle cx=\"%g\" cy=\"%g\" r=\"%g\" stroke=\"#%06x\"/>\n", x, y, shape.c, colour(shape.colour));
        } else {
          Append(svg, "<ellipse cx=\"%g\" cy=\"%g\" rx=\"%g\" ry=\"%g\" stroke=\"#%06x\"/>\n", x, y, shape.c, shape.d,
                 colour(shape.colour));
        }
        break;
      case Shape::Kind::Arc: {
        // Counterclockwise on the screen (y grows downwards) is SVG's
        // negative sweep.
        double sweep = static_cast<double>(std::fmod(static_cast<long double>(shape.end - shape.start), 2 * std::numbers::pi_v<long double>));
        // fmod keeps the sign of its first argument: start 3 and end 1 give -2, which becomes
        // about 4.28, more than half a turn, so the large-arc flag is 1.
        if (sweep < 0) sweep += 2 * std::numbers::pi;
        const double stop = shape.start + sweep;
        Append(svg, "<path d=\"M %g %g A %g %g 0 %d 0 %g %g\" stroke=\"#%06x\"/>\n", x + shape.c * static_cast<double>(std::cos(static_cast<long double>(shape.start))),
               y - shape.d * static_cast<double>(std::sin(static_cast<long double>(shape.start))), shape.c, shape.d, sweep > std::numbers::pi ? 1 : 0,
               x + shape.c * static_cast<double>(std::cos(static_cast<long double>(stop))), y - shape.d * static_cast<double>(std::sin(static_cast<long double>(stop))), colour(shape.colour));
        break;
      }
      // The filled square starts at the pixel's corner, so the half-pixel shift to the centre is
      // left out.
      case Shape::Kind::Pixel:
        Append(svg, "<rect x=\"%g\" y=\"%g\" width=\"1\" height=\"1\" fill=\"#%06x\"/>\n", shape.a, shape.b,
               colour(shape.colour));
        break;
    }
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace mirqa::console
