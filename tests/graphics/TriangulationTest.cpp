// Ear clipping: the triangles cover the polygon exactly, concave and degenerate outlines included.
#include "graphics/Triangulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace velquora {
namespace {

double SignedArea(PixelPoint a, PixelPoint b, PixelPoint c) {
  return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

double PolygonArea(const std::vector<PixelPoint>& p) {
  double area = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const PixelPoint a = p[i], b = p[(i + 1) % p.size()];
    area += (a.x * b.y - a.y * b.x) / 2;
  }
  return area;
}

// A region of the Poincaré disk: corners joined by circle arcs bent inward and outward.
std::vector<PixelPoint> ArcPolygon(int corners, double bend) {
  std::vector<PixelPoint> out;
  for (int k = 0; k < corners; ++k) {
    for (int i = 0; i < 10; ++i) {
      const double t = (k + i / 10.0) / corners;
      const double r = 100 + bend * std::sin(std::numbers::pi * i / 10.0) * (k % 2 ? 1 : -1);
      out.push_back(
          {r * std::cos(2 * std::numbers::pi * t), r * std::sin(2 * std::numbers::pi * t)});
    }
  }
  return out;
}

TEST(Triangulation, TrianglesOfOneWindingAddUpToThePolygon) {
  const std::vector<std::vector<PixelPoint>> polygons = {
      {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
      {{0, 0}, {0, 10}, {10, 10}, {10, 0}},                            // clockwise
      {{0, 0}, {10, 0}, {5, 2}, {10, 10}, {0, 10}, {2, 5}},            // concave
      {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}, {0, 0}},  // repeated, collinear
      ArcPolygon(4, 30),
      ArcPolygon(3, -45),
      ArcPolygon(7, 20)};
  for (const auto& polygon : polygons) {
    std::vector<int> triangles, scratch;
    TriangulatePolygon(polygon.data(), static_cast<int>(polygon.size()), triangles, scratch);
    ASSERT_EQ(triangles.size() % 3, 0u);
    const double area = PolygonArea(polygon);
    double sum = 0;
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
      const double t = SignedArea(polygon[static_cast<std::size_t>(triangles[i])],
                                  polygon[static_cast<std::size_t>(triangles[i + 1])],
                                  polygon[static_cast<std::size_t>(triangles[i + 2])]);
      EXPECT_GE(t * area, -1e-9);  // every triangle turns the polygon's way (or is flat)
      sum += t;
    }
    EXPECT_NEAR(sum, area, 1e-9 * std::fabs(area));
  }
}

TEST(Triangulation, NoTrianglesForFewerThanThreeDistinctPoints) {
  const std::vector<PixelPoint> line = {{0, 0}, {5, 5}, {5, 5}, {0, 0}};
  std::vector<int> triangles{1, 2, 3}, scratch;
  TriangulatePolygon(line.data(), 4, triangles, scratch);
  EXPECT_TRUE(triangles.empty());
}

}  // namespace
}  // namespace velquora
