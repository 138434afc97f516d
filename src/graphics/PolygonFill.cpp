// The scanline polygon fill with its top-left tie rule.
#include "graphics/PolygonFill.h"

#include <algorithm>
#include <cmath>

namespace velquora {

namespace {

// Coordinates are rounded to this fraction of a pixel first. Copies of one edge that
// come from different isometries differ by rounding noise (around 1e-13 pixels); on
// their own they would leave a gap or an overlap wherever pixel centres lie on the edge
// (the real axis of a picture with an odd number of rows, say). Rounded, they agree.
constexpr double kSnap = 65536.0;
// Beyond this the rounding step would exceed what a double holds exactly.
constexpr double kSnapLimit = 1073741824.0;

double Snapped(double v) {
  if (!(std::fabs(v) < kSnapLimit)) return v;
  return std::nearbyint(v * kSnap) / kSnap;
}

// First index i with i + 0.5 >= v, clamped to [lo, hi]: the first pixel whose centre
// lies at or past v. Clamped in doubles first, so far-off coordinates convert safely.
int FirstCentreAtOrAfter(double v, int lo, int hi) {
  const double i = std::ceil(v - 0.5);
  if (!(i > lo)) return lo;
  if (!(i < hi)) return hi;
  return static_cast<int>(i);
}

}  // namespace

void ToPixelPoints(const DrawTarget& g, const WorldPoint* points, int count,
                   std::vector<PixelPoint>& out) {
  out.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    out[static_cast<std::size_t>(i)] = {points[i].x * g.scaleX + g.offsetX,
                                        points[i].y * g.scaleY + g.offsetY};
  }
}

bool MayCoverPixelCentres(const PixelPoint* points, int count, int width, int height) {
  if (count < 3 || width <= 0 || height <= 0) return false;
  double ymin = points[0].y, ymax = points[0].y;
  double xmin = points[0].x, xmax = points[0].x;
  for (int i = 0; i < count; ++i) {
    const PixelPoint p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
    xmin = std::min(xmin, p.x);
    xmax = std::max(xmax, p.x);
  }
  // Widened by the rounding step of the fill.
  const double slack = 1.0 / kSnap;
  return FirstCentreAtOrAfter(ymin - slack, 0, height) <
             FirstCentreAtOrAfter(ymax + slack, 0, height) &&
         FirstCentreAtOrAfter(xmin - slack, 0, width) <
             FirstCentreAtOrAfter(xmax + slack, 0, width);
}

void FillPolygonPixels(const PixelBuffer& buffer, const PixelPoint* points, int count, Rgb color,
                       PolygonScratch* scratch) {
  if (IsEmpty(buffer) || !MayCoverPixelCentres(points, count, buffer.width, buffer.height)) return;
  std::vector<PolygonScratch::Edge>& edges = scratch->edges;
  edges.clear();
  double ymin = Snapped(points[0].y), ymax = ymin;
  for (int i = 0; i < count; ++i) {
    const PixelPoint a{Snapped(points[i].x), Snapped(points[i].y)};
    const PixelPoint b{Snapped(points[(i + 1) % count].x), Snapped(points[(i + 1) % count].y)};
    ymin = std::min(ymin, a.y);
    ymax = std::max(ymax, a.y);
    if (a.y == b.y) continue;  // horizontal edges cross no row of centres
    if (a.y < b.y) {
      edges.push_back({a.x, a.y, b.x, b.y, +1});
    } else {
      edges.push_back({b.x, b.y, a.x, a.y, -1});
    }
  }
  // A band fills its own rows of the whole polygon's.
  const int rowBegin = FirstCentreAtOrAfter(ymin, buffer.top, buffer.height);
  const int rowEnd = FirstCentreAtOrAfter(ymax, buffer.top, buffer.height);

  std::vector<PolygonScratch::Crossing>& crossings = scratch->crossings;
  for (int row = rowBegin; row < rowEnd; ++row) {
    const double yc = row + 0.5;
    crossings.clear();
    for (const PolygonScratch::Edge& e : edges) {
      if (!(e.yTop <= yc && yc < e.yBottom)) continue;
      const double x = e.xTop + (yc - e.yTop) * (e.xBottom - e.xTop) / (e.yBottom - e.yTop);
      crossings.push_back({x, e.winding});
    }
    // Few crossings per row: insertion sort.
    for (std::size_t i = 1; i < crossings.size(); ++i) {
      const PolygonScratch::Crossing c = crossings[i];
      std::size_t j = i;
      while (j > 0 && crossings[j - 1].x > c.x) {
        crossings[j] = crossings[j - 1];
        --j;
      }
      crossings[j] = c;
    }
    std::uint8_t* line = PixelAt(buffer, 0, row);
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].winding;
      if (winding == 0) continue;
      const int from = FirstCentreAtOrAfter(crossings[i].x, 0, buffer.width);
      const int to = FirstCentreAtOrAfter(crossings[i + 1].x, 0, buffer.width);
      for (int x = from; x < to; ++x) PutPixel(line + x * kBytesPerPixel, color);
    }
  }
}

}  // namespace velquora
