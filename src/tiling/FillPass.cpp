// Face regions mapped through the copies and flattened into polygons like the drawn lines.
#include "tiling/FillPass.h"

#include <algorithm>
#include <cmath>

#include "geometry/Numeric.h"

namespace velquora {

namespace {

// Largest distance, in pixels, between a high-quality outline and its exact arc. The
// drawn lines are a pixel wide and cover the fill's edge along the arc.
constexpr double kFlatness = 0.1;
// Upper bound on the straight pieces of one side, far beyond what kFlatness asks of any
// geodesic inside a picture of a few thousand pixels.
constexpr int kMaxPieces = 256;
// Sides shorter than this many pixels are drawn straight: such an arc bulges by less
// than half its length, well under the line drawn over it. The choice depends on the
// side alone, so the two regions that share a side make the same one.
constexpr double kShortestArc = 1.5;
// Regions whose corners lie within a pixel of each other have only straight sides (at
// most sqrt(2) < kShortestArc long): they are checked for pixel centres before their
// outline is built.
constexpr double kTinyRegion = 1.0;

void AppendArc(double pixelsPerUnit, Point p, Point q, std::vector<WorldPoint>& out) {
  out.push_back({p.re, p.im});
  const Point pq = q - p;
  const double chordSquared = NormSquared(pq.re, pq.im);
  if (!(chordSquared * pixelsPerUnit * pixelsPerUnit >= kShortestArc * kShortestArc)) return;
  // The geodesic's circle: its centre O solves 2 Re(z conj(O)) = |z|^2 + 1 for z = p, q;
  // no solution when p and q lie on a diameter, whose geodesic is the chord.
  const double det = 2.0 * (p.re * q.im - p.im * q.re);
  if (det == 0.0) return;
  const double rp = NormSquared(p.re, p.im) + 1.0;
  const double rq = NormSquared(q.re, q.im) + 1.0;
  const Point o{(rp * q.im - rq * p.im) / det, (p.re * rq - q.re * rp) / det};
  const double radiusSquared = NormSquared(o.re, o.im) - 1.0;
  if (!(radiusSquared > 0.0)) return;
  const double radius = std::sqrt(radiusSquared);
  const double halfChordSquared = chordSquared * 0.25;
  if (!(halfChordSquared < radiusSquared)) return;
  // The arc's height over its chord (less than half a turn: geodesic arcs in the disk
  // turn by less than that), in pixels.
  const double sagitta =
      halfChordSquared / (radius + std::sqrt(radiusSquared - halfChordSquared)) * pixelsPerUnit;
  if (!(sagitta > kFlatness)) return;
  // A piece of 1/n of the arc is n^2 times flatter.
  const int pieces =
      static_cast<int>(std::min<double>(kMaxPieces, std::ceil(std::sqrt(sagitta / kFlatness))));
  const Point from = p - o;
  const Point to = q - o;
  const double turn =
      std::atan2(from.re * to.im - from.im * to.re, from.re * to.re + from.im * to.im);
  const Point step{std::cos(turn / pieces), std::sin(turn / pieces)};
  Point z = from;
  for (int i = 1; i < pieces; ++i) {
    z = z * step;
    out.push_back({o.re + z.re, o.im + z.im});
  }
}

}  // namespace

void AppendGeodesicOutline(const MyGraphics& g, const DrawSettings& settings, Point p, Point q,
                           std::vector<WorldPoint>& out) {
  if (settings.model == kKleinModel) {
    const Point k = PoincareToKlein(p);
    out.push_back({k.re, k.im});
    return;
  }
  if (!settings.highQuality) {
    out.push_back({p.re, p.im});
    return;
  }
  AppendArc(std::max(std::fabs(g.scaleX), std::fabs(g.scaleY)), p, q, out);
}

// True when the region (corners mapped, in the model drawn) certainly covers no pixel
// centre: its corners lie within kTinyRegion of each other, so its sides are straight,
// and the box around them holds no centre.
bool TooSmallToCover(const MyGraphics& g, const std::vector<Point>& corners) {
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  for (const Point z : corners) {
    const double x = z.re * g.scaleX + g.offsetX, y = z.im * g.scaleY + g.offsetY;
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
  const double extent = std::max(xmax - xmin, ymax - ymin);
  if (!(extent < kTinyRegion)) return false;
  // No centre k + 0.5 in [min, max] along one of the axes (widened by the fill's rounding
  // of coordinates).
  constexpr double kSlack = 1e-4;
  return std::floor(xmin - kSlack - 0.5) == std::floor(xmax + kSlack - 0.5) ||
         std::floor(ymin - kSlack - 0.5) == std::floor(ymax + kSlack - 0.5);
}

long long DrawFillRegions(MyGraphics& g, const Vector<Isometry>& copies, const FaceRegions& regions,
                          const DrawSettings& settings) {
  if (settings.model != kPoincareModel && settings.model != kKleinModel) return 0;
  if (regions.regions.empty()) return 0;
  const std::size_t pointCount = regions.points.size();
  // Only the points some region uses are mapped.
  std::vector<std::size_t> used;
  for (std::size_t i = 0; i < pointCount; ++i) {
    for (const FaceRegion& region : regions.regions) {
      bool uses = false;
      for (int c = 0; c < region.count; ++c) {
        uses = uses || region.corners[static_cast<std::size_t>(c)] == static_cast<int>(i);
      }
      if (uses) {
        used.push_back(i);
        break;
      }
    }
  }
  const bool klein = settings.model == kKleinModel;
  std::vector<Point> mapped(pointCount);
  std::vector<Point> corners;
  std::vector<WorldPoint> outline;
  long long drawn = 0;
  bool colorSet = false;
  TColor color = 0;
  for (int s = 0; s < copies.count; ++s) {
    const Isometry& iso = copies[s];
    for (const std::size_t i : used) mapped[i] = Apply(iso, regions.points[i]);
    for (const FaceRegion& region : regions.regions) {
      corners.clear();
      for (int i = 0; i < region.count; ++i) {
        const Point z =
            mapped[static_cast<std::size_t>(region.corners[static_cast<std::size_t>(i)])];
        corners.push_back(klein ? PoincareToKlein(z) : z);
      }
      if (TooSmallToCover(g, corners)) continue;
      outline.clear();
      for (std::size_t i = 0; i < corners.size(); ++i) {
        if (klein || !settings.highQuality) {
          outline.push_back({corners[i].re, corners[i].im});
        } else {
          AppendGeodesicOutline(g, settings, corners[i], corners[(i + 1) % corners.size()],
                                outline);
        }
      }
      const TColor wanted = FaceColor(region.kind, settings);
      if (!colorSet || wanted != color) {
        g.SetColor(wanted);
        color = wanted;
        colorSet = true;
      }
      g.FillPolygon(outline.data(), static_cast<int>(outline.size()));
      ++drawn;
    }
  }
  return drawn;
}

long long DrawFillPass(MyGraphics& g, const TilingFrame& frame, const Vector<double>& coefficients,
                       const Vector<Isometry>& copies, const DrawSettings& settings) {
  FaceRegions regions;
  if (!BuildFaceRegions(frame, coefficients, settings, regions)) return 0;
  return DrawFillRegions(g, copies, regions, settings);
}

}  // namespace velquora
