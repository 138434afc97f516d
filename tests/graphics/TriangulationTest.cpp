// Ear clipping: the triangles cover the polygon exactly, concave and degenerate outlines included.
#include "graphics/Triangulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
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

// Twice the signed area, exact for the small whole-number corners used below.
long long TwiceArea(PixelPoint a, PixelPoint b, PixelPoint c) {
  return std::llround((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// Strictly inside the polygon by the crossings of a ray to the right; `p` is never on
// an edge here.
bool InPolygon(const std::vector<PixelPoint>& polygon, PixelPoint p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const PixelPoint a = polygon[i], b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
      inside = !inside;
    }
  }
  return inside;
}

// The corners below are whole numbers from 0 to kGrid.
constexpr int kGrid = 6;

// A simple polygon with many corners in line: a few grid points taken in the order of
// their angle around a centre off the grid. It is simple when no two share a direction
// from the centre and every turn from one to the next is less than half a turn (the
// centre then sees every edge whole).
std::vector<PixelPoint> StarPolygon(std::mt19937& random) {
  // The centre, three times over, so that directions compare in whole numbers.
  constexpr long long kCentreX = 10, kCentreY = 8;
  for (;;) {
    const int count = 3 + static_cast<int>(random() % 10);
    std::vector<PixelPoint> points;
    while (static_cast<int>(points.size()) < count) {
      const PixelPoint p{static_cast<double>(random() % (kGrid + 1)),
                         static_cast<double>(random() % (kGrid + 1))};
      if (std::none_of(points.begin(), points.end(),
                       [p](PixelPoint q) { return q.x == p.x && q.y == p.y; })) {
        points.push_back(p);
      }
    }
    auto angle = [](PixelPoint p) { return std::atan2(3 * p.y - kCentreY, 3 * p.x - kCentreX); };
    std::sort(points.begin(), points.end(),
              [&](PixelPoint a, PixelPoint b) { return angle(a) < angle(b); });
    bool star = true;
    for (std::size_t i = 0; star && i < points.size(); ++i) {
      const PixelPoint a = points[i], b = points[(i + 1) % points.size()];
      const long long ax = 3 * std::llround(a.x) - kCentreX, ay = 3 * std::llround(a.y) - kCentreY;
      const long long bx = 3 * std::llround(b.x) - kCentreX, by = 3 * std::llround(b.y) - kCentreY;
      star = ax * by - ay * bx > 0;
    }
    if (!star) continue;
    if (random() % 2) std::reverse(points.begin(), points.end());
    std::rotate(points.begin(), points.begin() + random() % points.size(), points.end());
    return points;
  }
}

// The triangles cut the polygon into count - 2 pieces that turn its way, their areas
// add up to its area exactly, and sample points off every line through two grid
// points lie in one triangle when inside the polygon and in none outside.
void ExpectExactCover(const std::vector<PixelPoint>& polygon, const std::string& name) {
  std::vector<int> triangles, scratch;
  TriangulatePolygon(polygon.data(), static_cast<int>(polygon.size()), triangles, scratch);
  ASSERT_EQ(triangles.size(), 3 * (polygon.size() - 2)) << name;
  long long area = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    area += TwiceArea({0, 0}, polygon[i], polygon[(i + 1) % polygon.size()]);
  }
  std::vector<PixelPoint> corners;
  long long sum = 0;
  for (const int index : triangles) {
    ASSERT_TRUE(index >= 0 && index < static_cast<int>(polygon.size())) << name;
    corners.push_back(polygon[static_cast<std::size_t>(index)]);
  }
  for (std::size_t i = 0; i < corners.size(); i += 3) {
    const long long t = TwiceArea(corners[i], corners[i + 1], corners[i + 2]);
    EXPECT_GT(t * area, 0) << name << ", triangle " << i / 3;
    sum += t;
  }
  EXPECT_EQ(sum, area) << name;
  // Off the grid's lines: a line through two grid points misses every sample point by
  // far more than rounding, as the offsets are not in a small whole-number ratio.
  constexpr double kStep = 1.0 / 3, kOffsetX = 0.0123, kOffsetY = 0.0371;
  const double sign = area > 0 ? 1 : -1;
  auto left = [sign](PixelPoint u, PixelPoint v, PixelPoint w) {
    return ((v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x)) * sign > 0;
  };
  for (int i = 0; i < 3 * kGrid; ++i) {
    for (int j = 0; j < 3 * kGrid; ++j) {
      const PixelPoint p{i * kStep + kOffsetX, j * kStep + kOffsetY};
      int covering = 0;
      for (std::size_t k = 0; k < corners.size(); k += 3) {
        const PixelPoint a = corners[k], b = corners[k + 1], c = corners[k + 2];
        if (left(a, b, p) && left(b, c, p) && left(c, a, p)) ++covering;
      }
      EXPECT_EQ(covering, InPolygon(polygon, p) ? 1 : 0)
          << name << " at (" << p.x << ", " << p.y << ")";
    }
  }
}

// Corners in line with an ear's sides (on a side of a would-be ear, or on the cut that
// would close it) must stop that ear: cut, the remaining outline would run through the
// corner and the next triangles would cover a neighbour's part of the face.
TEST(Triangulation, CornersInLineCutIntoAnExactCover) {
  const std::vector<std::vector<PixelPoint>> handMade = {
      {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}},  // sides in steps
      {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {4, 3}, {4, 4}, {0, 4}},  // a C
      {{0, 5}, {3, 2}, {5, 4}, {6, 5}},          // (5, 4) on the cut closing the ear at (0, 5)
      {{2, 1}, {4, 1}, {5, 0}, {4, 2}, {4, 5}},  // (4, 2) on the cut closing the ear at (2, 1)
  };
  for (std::size_t i = 0; i < handMade.size(); ++i) {
    ExpectExactCover(handMade[i], "hand-made " + std::to_string(i));
  }
  std::mt19937 random(7);
  for (int n = 0; n < 2000; ++n) {
    ExpectExactCover(StarPolygon(random), "random " + std::to_string(n));
    if (HasFailure()) return;  // one polygon's failures tell enough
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
