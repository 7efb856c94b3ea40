/*
 * Checks the list of shapes that a ChartDrawing gathers while a console draws into a graphics
 * viewport. The console passes on each figure in raster coordinates, so the tests can compare the
 * shapes with the pixels painted by the same calls. Clearing the viewport empties the list,
 * applying a recorded layer fills it again, and Svg turns it into text with the colours of a given
 * palette.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "console/console.h"
#include "console/graphics/chart_drawing.h"

namespace mirqa::console {
namespace {

using Kind = ChartDrawing::Shape::Kind;

// Attaches the drawing before the viewport is set, so it is already there for that call. One world
// unit is 287 / 2 = 143.5 pixels, the factor behind the numbers in these tests.
struct Chart {
  std::unique_ptr<Console> console = std::make_unique<Console>();
  ChartDrawing drawing;
  Chart() {
    console->AttachDrawing(&drawing);
    console->SetGraphicsViewport(350, 1, 637, 288, 7, 15);
    console->SetWorldWindow(-1, -1, 1, 1);
  }
};

// Each shape lies where the raster drew it, to within the rounding.
TEST(ChartDrawing, ShapesAtThePositionsTheRasterRounds) {
  Chart chart;
  chart.console->DrawLine(-1, 0, 1, 0, 1);
  chart.console->DrawCircle(0.3f, -0.2f, 0.05f, 4);
  chart.console->DrawCircle(1, 1, 1, 1, 3.1416f, 4.7124f);
  chart.console->SetPixel(0.3f, -0.2f, 12);
  const auto& shapes = chart.drawing.Shapes();
  ASSERT_EQ(shapes.size(), 4u);
  EXPECT_EQ(shapes[0].kind, Kind::Line);
  EXPECT_DOUBLE_EQ(shapes[0].a, 350);
  EXPECT_DOUBLE_EQ(shapes[0].c, 637);
  // Line ends stay unrounded: world y 0 is 144.5 here, while the raster paints row 145.
  EXPECT_DOUBLE_EQ(shapes[0].b, 1 + 287 / 2.0);

  const ChartDrawing::Shape& ring = shapes[1];
  EXPECT_EQ(ring.kind, Kind::Ellipse);
  EXPECT_EQ(ring.colour, 4);
  // The ring's rightmost pixel is where the raster painted it.
  const int right = static_cast<int>(std::lround(ring.a + ring.c));
  const int centreRow = static_cast<int>(std::lround(ring.b));
  EXPECT_EQ(chart.console->Pixel(right, centreRow), 4);
  EXPECT_EQ(shapes[2].kind, Kind::Arc);
  EXPECT_NEAR(shapes[2].start, 3.1416, 1e-4);
  EXPECT_EQ(shapes[3].kind, Kind::Pixel);
  // The casts truncate, so a pixel shape must already hold the rounded position: x 0.3 maps to
  // 536.55 and is painted at column 537, not 536.
  EXPECT_EQ(chart.console->Pixel(static_cast<int>(shapes[3].a), static_cast<int>(shapes[3].b)), 12);
}

TEST(ChartDrawing, ClearingStartsAfreshAndAnAppliedLayerAddsItsShapesAgain) {
  Chart chart;
  RasterLayer layer;
  chart.console->BeginLayer(layer);
  chart.console->DrawCircle(0, 0, 0.5f, 1);
  chart.console->DrawLine(-1, 0, 1, 0, 1);
  chart.console->EndLayer();
  EXPECT_EQ(chart.drawing.Shapes().size(), 2u);

  chart.console->ClearScreen(ClearArea::GraphicsViewport);
  EXPECT_TRUE(chart.drawing.Shapes().empty());
  // A layer fits only the viewport and world window it was recorded with; the clear above changed
  // neither.
  ASSERT_TRUE(chart.console->ApplyLayer(layer));
  EXPECT_EQ(chart.drawing.Shapes().size(), 2u);

  // Outside a viewport nothing is kept.
  Console plain;
  ChartDrawing none;
  plain.AttachDrawing(&none);
  plain.DrawLine(0, 0, 10, 10, 1);
  EXPECT_TRUE(none.Shapes().empty());
}

TEST(ChartDrawing, SvgHoldsTheViewportAndEveryShapeInThePalettesColours) {
  Chart chart;
  chart.console->DrawCircle(0, 0, 0.5f, 1);
  chart.console->DrawCircle(1, 1, 1, 1, 3.1416f, 4.7124f);
  chart.console->DrawLine(-1, 0, 1, 0, 4);
  chart.console->SetPixel(0, 0, 12);
  const std::string svg = chart.drawing.Svg(chart.console->CurrentPalette());
  // The view box is the 288 pixel viewport plus one pixel of frame on each side. Shapes are
  // shifted by half a pixel to pixel centres: the circle's 493.5 becomes 494, and its radius is
  // 0.5 * 143.5 = 71.75.
  EXPECT_NE(svg.find("viewBox=\"349 0 290 290\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("<circle cx=\"494\" cy=\"145\" r=\"71.75\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("<path d=\"M "), std::string::npos);
  EXPECT_NE(svg.find("<line x1=\"350.5\""), std::string::npos);
  EXPECT_NE(svg.find("width=\"1\" height=\"1\" fill=\"#ff5555\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("stroke=\"#aa0000\""), std::string::npos);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

}  // namespace
}  // namespace mirqa::console
