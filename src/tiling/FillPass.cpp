// Face regions mapped through the copies and flattened into polygons like the drawn lines.
#include "tiling/FillPass.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "geometry/Numeric.h"
#include "parallel/RangeDrawing.h"
#include "tiling/GeodesicArc.h"
#include "tiling/WholeFaces.h"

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
// A region costs about as much as this many straight segments of a motif copy: the
// drawing pool's unit of work.
constexpr long long kSidesPerRegion = 4;

// The pieces of the arc from its start to its end: after the start, the points at 1/n,
// 2/n, ... of the turn, with n chosen by the arc's height over its chord.
void AppendArc(double pixelsPerUnit, const WholeArc& arc, std::vector<WorldPoint>& out) {
  out.push_back({arc.x1, arc.y1});
  if (arc.straight) return;
  const double dx = arc.x2 - arc.x1, dy = arc.y2 - arc.y1;
  const double chordSquared = dx * dx + dy * dy;
  if (!(chordSquared * pixelsPerUnit * pixelsPerUnit >= kShortestArc * kShortestArc)) return;
  const double radiusSquared = arc.radius * arc.radius;
  const double halfChordSquared = chordSquared * 0.25;
  if (!(halfChordSquared < radiusSquared)) return;
  // The arc's height over its chord (less than half a turn: geodesic arcs in the disk
  // turn by less than that), in pixels.
  const double sagitta =
      halfChordSquared / (arc.radius + std::sqrt(radiusSquared - halfChordSquared)) * pixelsPerUnit;
  if (!(sagitta > kFlatness)) return;
  // A piece of 1/n of the arc is n^2 times flatter.
  const int pieces =
      static_cast<int>(std::min<double>(kMaxPieces, std::ceil(std::sqrt(sagitta / kFlatness))));
  const Point from{arc.x1 - arc.cx, arc.y1 - arc.cy};
  const Point to{arc.x2 - arc.cx, arc.y2 - arc.cy};
  const double turn =
      std::atan2(from.re * to.im - from.im * to.re, from.re * to.re + from.im * to.im);
  const Point step{std::cos(turn / pieces), std::sin(turn / pieces)};
  Point z = from;
  for (int i = 1; i < pieces; ++i) {
    z = z * step;
    out.push_back({arc.cx + z.re, arc.cy + z.im});
  }
}

WholeArc StraightSide(Point p, Point q) {
  return {p.re, p.im, q.re, q.im};  // straight by default
}

// The side from p to q of a region whose corners are in the model drawn: the geodesic's
// arc in the Poincare model's high quality, or at either quality when it is offered whole
// (`whole`: a vector file takes it exactly, quality being the screen's speed choice);
// straight otherwise (chords, Klein lines).
WholeArc RegionSide(const DrawSettings& settings, Point p, Point q, bool whole) {
  if (settings.model == kPoincareModel && (settings.highQuality || whole)) {
    return GeodesicArc(p, q);
  }
  return StraightSide(p, q);
}

// The regions of one colour under the copies begin .. end - 1, into `target`. With
// `setColor` the colour is set before the first region drawn (a colour with nothing to
// draw is never set); otherwise the target has it already. Returns the regions drawn.
long long DrawColorGroup(DrawTarget& target, const Vector<Isometry>& copies, int begin, int end,
                         const FaceRegions& regions, const std::vector<const FaceRegion*>& group,
                         const std::vector<std::size_t>& used, const DrawSettings& settings,
                         Color color, bool setColor) {
  const bool klein = settings.model == kKleinModel;
  const double pixelsPerUnit = std::max(std::fabs(target.scaleX), std::fabs(target.scaleY));
  std::vector<Point> mapped(regions.points.size());
  std::vector<Point> corners;
  std::vector<WholeArc> sides;
  std::vector<WorldPoint> outline;
  // A target takes whole arcs or it does not: after the first refusal, only outlines.
  bool offerWholeArcs = true;
  long long drawn = 0;
  for (int s = begin; s < end; ++s) {
    // Only the points the group's regions use are mapped.
    for (const std::size_t i : used) {
      const Point z = Apply(copies[s], regions.points[i]);
      mapped[i] = klein ? PoincareToKlein(z) : z;
    }
    for (const FaceRegion* region : group) {
      corners.clear();
      for (int i = 0; i < region->count; ++i) {
        corners.push_back(
            mapped[static_cast<std::size_t>(region->corners[static_cast<std::size_t>(i)])]);
      }
      if (TooSmallToCover(target, corners)) continue;
      if (setColor) {
        target.SetColor(color);
        setColor = false;
      }
      ++drawn;
      const auto makeSides = [&](bool whole) {
        sides.clear();
        for (std::size_t i = 0; i < corners.size(); ++i) {
          sides.push_back(
              RegionSide(settings, corners[i], corners[(i + 1) % corners.size()], whole));
        }
      };
      makeSides(offerWholeArcs);
      if (offerWholeArcs) {
        if (target.FillWholeArcs(sides.data(), static_cast<int>(sides.size()))) continue;
        // Declined: the outline is flattened from the sides of the quality drawn.
        offerWholeArcs = false;
        makeSides(false);
      }
      outline.clear();
      for (const WholeArc& side : sides) AppendArc(pixelsPerUnit, side, outline);
      target.FillPolygon(outline.data(), static_cast<int>(outline.size()));
    }
  }
  return drawn;
}

}  // namespace

bool TooSmallToCover(const DrawTarget& g, const std::vector<Point>& corners) {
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

void AppendGeodesicOutline(const DrawTarget& g, const DrawSettings& settings, Point p, Point q,
                           std::vector<WorldPoint>& out) {
  if (settings.model == kKleinModel) {
    AppendArc(0.0, StraightSide(PoincareToKlein(p), PoincareToKlein(q)), out);
    return;
  }
  AppendArc(std::max(std::fabs(g.scaleX), std::fabs(g.scaleY)), RegionSide(settings, p, q, false),
            out);
}

bool FillPassDrawsModel(int model) {
  return model == kPoincareModel || model == kKleinModel;
}

long long DrawFillRegions(DrawTarget& g, const Vector<Isometry>& copies, const FaceRegions& regions,
                          const DrawSettings& settings) {
  if (!FillPassDrawsModel(settings.model)) return 0;
  // The regions by colour, in the order of their first appearance: all regions of one
  // colour are drawn together, so the colour changes a few times per picture only.
  std::vector<Color> colors;
  for (const FaceRegion& region : regions.regions) {
    const Color c = FaceColor(region.kind, settings);
    if (std::find(colors.begin(), colors.end(), c) == colors.end()) colors.push_back(c);
  }
  long long drawn = 0;
  for (const Color color : colors) {
    std::vector<const FaceRegion*> group;
    std::vector<std::size_t> used;
    for (const FaceRegion& region : regions.regions) {
      if (FaceColor(region.kind, settings) != color) continue;
      group.push_back(&region);
      for (int c = 0; c < region.count; ++c) {
        const auto i = static_cast<std::size_t>(region.corners[static_cast<std::size_t>(c)]);
        if (std::find(used.begin(), used.end(), i) == used.end()) used.push_back(i);
      }
    }
    // A vector target gets each face whole, one outline of exact sides.
    if (g.Capabilities().wholeArcs) {
      if (const std::optional<long long> whole =
              DrawWholeFaces(g, copies, regions, group, settings, color)) {
        drawn += *whole;
        continue;
      }
    }
    const long long work = static_cast<long long>(copies.count) *
                           static_cast<long long>(group.size()) * kSidesPerRegion;
    if (!WorthThePool(work)) {
      drawn +=
          DrawColorGroup(g, copies, 0, copies.count, regions, group, used, settings, color, true);
      continue;
    }
    // Every range starts from the target's colour: it is set first.
    g.SetColor(color);
    std::atomic<long long> inRanges{0};
    const bool ranged = DrawInRanges(
        g, work, copies.count, [&](DrawTarget& buffer, int begin, int end, int /*thread*/) {
          inRanges += DrawColorGroup(buffer, copies, begin, end, regions, group, used, settings,
                                     color, false);
        });
    drawn += ranged ? inRanges.load()
                    : DrawColorGroup(g, copies, 0, copies.count, regions, group, used, settings,
                                     color, false);
  }
  return drawn;
}

long long DrawFillPass(DrawTarget& g, const TilingFrame& frame, const Vector<double>& coefficients,
                       const Vector<Isometry>& copies, const DrawSettings& settings) {
  const std::optional<FaceRegions> regions = BuildFaceRegions(frame, coefficients, settings);
  if (!regions) return 0;
  return DrawFillRegions(g, copies, *regions, settings);
}

}  // namespace velquora
