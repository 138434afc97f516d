// Ear clipping with a cut of the most convex corner where rounding leaves no ear.
#include "graphics/Triangulation.h"

namespace velquora {

namespace {

double Cross(PixelPoint o, PixelPoint a, PixelPoint b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Inside or on the triangle a, b, c of positive orientation (sign > 0) or negative.
bool InTriangle(PixelPoint p, PixelPoint a, PixelPoint b, PixelPoint c, double sign) {
  return Cross(a, b, p) * sign >= 0.0 && Cross(b, c, p) * sign >= 0.0 &&
         Cross(c, a, p) * sign >= 0.0;
}

}  // namespace

void TriangulatePolygon(const PixelPoint* points, int count, std::vector<int>& triangles,
                        std::vector<int>& scratch) {
  triangles.clear();
  std::vector<int>& ring = scratch;
  ring.clear();
  for (int i = 0; i < count; ++i) {
    const PixelPoint p = points[i];
    if (!ring.empty()) {
      const PixelPoint last = points[ring.back()];
      if (last.x == p.x && last.y == p.y) continue;
    }
    ring.push_back(i);
  }
  while (ring.size() > 1 && points[ring.front()].x == points[ring.back()].x &&
         points[ring.front()].y == points[ring.back()].y) {
    ring.pop_back();
  }
  if (ring.size() < 3) return;
  double area = 0.0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const PixelPoint a = points[ring[i]];
    const PixelPoint b = points[ring[(i + 1) % ring.size()]];
    area += a.x * b.y - a.y * b.x;
  }
  const double sign = area >= 0.0 ? 1.0 : -1.0;

  std::size_t i = 0;
  std::size_t sinceLastCut = 0;
  while (ring.size() > 3) {
    const std::size_t n = ring.size();
    const std::size_t prev = (i + n - 1) % n, next = (i + 1) % n;
    const PixelPoint a = points[ring[prev]], b = points[ring[i]], c = points[ring[next]];
    bool ear = Cross(a, b, c) * sign > 0.0;
    for (std::size_t k = 0; ear && k < n; ++k) {
      if (k == prev || k == i || k == next) continue;
      const PixelPoint p = points[ring[k]];
      // A point that coincides with a corner (a pinched outline) does not block.
      if ((p.x == a.x && p.y == a.y) || (p.x == c.x && p.y == c.y)) continue;
      ear = !InTriangle(p, a, b, c, sign);
    }
    if (!ear && sinceLastCut < n) {
      i = next;
      ++sinceLastCut;
      continue;
    }
    if (!ear) {
      // No ear in a whole round: the outline is not simple. Cut the most convex corner.
      double best = -1e300;
      for (std::size_t k = 0; k < n; ++k) {
        const double turn =
            Cross(points[ring[(k + n - 1) % n]], points[ring[k]], points[ring[(k + 1) % n]]) * sign;
        if (turn > best) {
          best = turn;
          i = k;
        }
      }
    }
    const std::size_t p0 = (i + n - 1) % n, p2 = (i + 1) % n;
    triangles.push_back(ring[p0]);
    triangles.push_back(ring[i]);
    triangles.push_back(ring[p2]);
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
    if (i >= ring.size()) i = 0;
    sinceLastCut = 0;
  }
  triangles.push_back(ring[0]);
  triangles.push_back(ring[1]);
  triangles.push_back(ring[2]);
}

}  // namespace velquora
