// The scanline fill: pixel centres by the nonzero rule, shared edges painted exactly once.
#include "graphics/PolygonFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "PictureTesting.h"
#include "graphics/SoftwareTarget.h"

namespace velquora {
namespace {

// Checks FillPolygonPixels against results obtained another way. A polygon is painted onto a blank
// Canvas and each pixel is compared with the winding number that Winding finds at its centre.
// Meshes from MeshPoints, filled one region per canvas, are tallied to show that neighbours
// neither overlap nor leave gaps. Degenerate input must paint nothing, and the last test takes the
// same fill through SoftwareTarget, from world coordinates to pixels.
constexpr int kW = 64, kH = 48;
constexpr Rgb kInk{255, 255, 255};

// A black picture with three bytes per pixel and no row padding, so the stride is 192 bytes. View
// points into the vector, so the canvas must outlive it.
struct Canvas {
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kW * kH * 3, 0);
  PixelBuffer View() { return {bytes.data(), kW * 3, kW, kH}; }
  bool Painted(int x, int y) const {
    // The first byte of the pixel is enough: the canvas starts at 0 and kInk sets it to 255.
    return bytes[static_cast<std::size_t>((y * kW + x) * 3)] != 0;
  }
};

// Winding number of the polygon around the point, from the sum of the turning angles seen
// from it: a second way to the same rule.
int Winding(const std::vector<PixelPoint>& polygon, double x, double y) {
  double turn = 0.0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    // The modulo joins the last corner back to the first, closing the polygon.
    const PixelPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    const double ax = a.x - x, ay = a.y - y, bx = b.x - x, by = b.y - y;
    // Signed angle from corner a to corner b as seen from the point. A full circuit adds up to a
    // multiple of 2 pi, which the rounding below turns into a whole number.
    turn += std::atan2(ax * by - ay * bx, ax * bx + ay * by);
  }
  return static_cast<int>(std::lround(turn / (2 * std::numbers::pi)));
}

TEST(PolygonFill, PaintsExactlyThePixelCentresOfNonzeroWinding) {
  std::mt19937 rng(7);
  // Corners may fall up to 8 pixels outside the picture, so clipping at the borders is exercised
  // too.
  std::uniform_real_distribution<double> ux(-8, kW + 8), uy(-8, kH + 8);
  std::vector<std::vector<PixelPoint>> polygons = {
      // concave, a star crossing itself (its centre winds twice), one that winds both ways
      {{5.2, 5.1}, {40.3, 8.7}, {20.1, 20.4}, {44.9, 40.2}, {3.3, 30.6}},
      {{32, 2.3}, {41.1, 40.7}, {10.2, 15.5}, {53.9, 15.1}, {22.7, 40.9}},
      {{2.1, 2.2},
       {30.3, 2.4},
       {30.1, 20.6},
       {50.7, 20.2},
       {50.9, 40.8},
       {30.2, 40.3},
       {30.4, 20.1},
       {2.6, 20.97}}};
  for (int i = 0; i < 40; ++i) {
    std::vector<PixelPoint> polygon;
    // From 3 to 9 corners, in random order, so many of these polygons cross themselves.
    const int n = 3 + i % 7;
    for (int j = 0; j < n; ++j) polygon.push_back({ux(rng), uy(rng)});
    polygons.push_back(polygon);
  }
  // Shared by all the fills, whose corner counts differ: anything left over from one polygon must
  // not affect the next.
  PolygonScratch scratch;
  for (const auto& polygon : polygons) {
    Canvas canvas;
    FillPolygonPixels(canvas.View(), polygon.data(), static_cast<int>(polygon.size()), kInk,
                      &scratch);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        ASSERT_EQ(canvas.Painted(x, y), Winding(polygon, x + 0.5, y + 0.5) != 0) << x << ", " << y;
      }
    }
  }
}

// Corners on pixel centres and on pixel edges, horizontal and vertical sides through
// centres: the tie cases.
std::vector<PixelPoint> MeshPoints(std::mt19937& rng, int columns, int rows) {
  // Steps of half a pixel, at most one pixel either way. Mesh lines are at least 6 pixels apart,
  // so cells keep their order and do not fold over each other.
  std::uniform_int_distribution<int> jitter(-2, 2);
  std::vector<PixelPoint> points;
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= columns; ++c) {
      const bool border = r == 0 || c == 0 || r == rows || c == columns;
      // Runs from -3.5 to 66.5, and y from -3.5 to 50.5, so the mesh covers the whole picture.
      // With 5 columns the spacing is 14: an inner corner at 10.5 lies on a centre, and a jitter
      // of one step puts it on a pixel edge at 11.
      const double x = -3.5 + c * (kW + 6.0) / columns + (border ? 0 : jitter(rng) * 0.5);
      const double y = -3.5 + r * (kH + 6.0) / rows + (border ? 0 : jitter(rng) * 0.5);
      points.push_back({x, y});
    }
  }
  return points;
}

TEST(PolygonFill, RegionsThatShareEdgesPaintEveryPixelOnce) {
  std::mt19937 rng(3);
  for (int round = 0; round < 6; ++round) {
    const int columns = 5 + round, rows = 4 + round;
    const std::vector<PixelPoint> points = MeshPoints(rng, columns, rows);
    // Row by row with columns + 1 points each, the order in which MeshPoints pushes them.
    auto at = [&](int r, int c) { return points[static_cast<std::size_t>(r * (columns + 1) + c)]; };
    std::vector<std::vector<PixelPoint>> regions;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        // Quads of either winding, some cut into two triangles along a diagonal.
        if ((r + c + round) % 3 == 0) {
          regions.push_back({at(r, c), at(r, c + 1), at(r + 1, c + 1)});
          regions.push_back({at(r + 1, c + 1), at(r + 1, c), at(r, c)});
        } else if ((r + c) % 2 == 0) {
          regions.push_back({at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c)});
        } else {
          // Reversed order: a side shared with an unreversed quad is then walked in the same
          // direction by both, not in opposite ones.
          regions.push_back({at(r + 1, c), at(r + 1, c + 1), at(r, c + 1), at(r, c)});
        }
      }
    }
    std::vector<int> count(kW * kH, 0);
    PolygonScratch scratch;
    for (const auto& region : regions) {
      // A fresh canvas per region, since on a common one a pixel painted twice would look like a
      // pixel painted once.
      Canvas canvas;
      FillPolygonPixels(canvas.View(), region.data(), static_cast<int>(region.size()), kInk,
                        &scratch);
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x)
          count[static_cast<std::size_t>(y * kW + x)] += canvas.Painted(x, y);
      }
    }
    // A count of 0 is a gap between regions, 2 or more an overlap.
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(count[static_cast<std::size_t>(y * kW + x)], 1) << x << ", " << y;
    }
  }
}

TEST(PolygonFill, NothingForDegenerateOrUnfinitePolygons) {
  Canvas canvas;
  PolygonScratch scratch;
  // Two corners; three on one line, the third being their midpoint and the centre of pixel (20,
  // 15); a NaN; an infinity; and a proper triangle wholly outside the picture.
  const std::vector<std::vector<PixelPoint>> polygons = {{{1, 1}, {40, 30}},
                                                         {{1, 1}, {40, 30}, {20.5, 15.5}},
                                                         {{1, 1}, {40, 30}, {NAN, 5}},
                                                         {{1, 1}, {INFINITY, 30}, {2, 40}},
                                                         {{-30, -30}, {-10, -30}, {-10, -10}}};
  for (const auto& polygon : polygons) {
    FillPolygonPixels(canvas.View(), polygon.data(), static_cast<int>(polygon.size()), kInk,
                      &scratch);
  }
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) EXPECT_FALSE(canvas.Painted(x, y));
  }
}

TEST(PolygonFill, SoftwareBackEndFillsWorldPolygonsInThePenColourEvenWhenAntialiased) {
  for (const bool antialias : {false, true}) {
    SoftwareTarget g;  // 100 x 100 pixels of [-1, 1]^2
    g.Clear(MakeColor(0, 0, 0));
    g.SetAntialias(antialias);
    g.SetColor(MakeColor(10, 200, 30));
    const std::vector<WorldPoint> square = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
    g.FillPolygon(square.data(), 4);
    const test::PixelSet painted = test::PixelsOfColor(g.Image(), MakeColor(10, 200, 30));
    const test::PixelSet other = test::PixelsNotOfColor(g.Image(), MakeColor(0, 0, 0));
    EXPECT_EQ(painted, other);  // no blended pixels
    // x = -0.5 lies at pixel 25.25, x = 0.5 at 74.75: centres 25.5 .. 74.5 are inside;
    // y likewise.
    EXPECT_EQ(painted.size(), 50u * 50u);
    // The size alone would also fit a shifted square; the two opposite corners pin its place.
    EXPECT_TRUE(painted.count({25, 25}) && painted.count({74, 74}));
  }
}

}  // namespace
}  // namespace velquora
