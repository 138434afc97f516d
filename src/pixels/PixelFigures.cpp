// Segments and densities of the dual, snub and primal figures for the per-pixel renderer.
#include "pixels/PixelFigures.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "geometry/Geodesic.h"
#include "geometry/Isometry.h"
#include "geometry/Numeric.h"
#include "tiling/Motifs.h"

namespace velquora {

namespace {

// Snub segments farther than this (hyperbolic) from the triangle's points are never the
// nearest to one: wider than any line a picture can show there.
constexpr double kSnubReach = 1.0;
// Words in the rotations about V and C and the half-turn about M up to this length reach
// every copy whose snub segments come within kSnubReach of the triangle.
constexpr int kSnubWordLength = 3;
// Endpoints this close are the same point (the copies repeat segments).
constexpr double kSameEnd = 1e-9;

bool Near(Point a, Point b) {
  return std::fabs(a.re - b.re) < kSameEnd && std::fabs(a.im - b.im) < kSameEnd;
}

// True when both ends lie on one side line of the triangle: such a segment is shared
// with the mirror image beyond, and half of it belongs to the triangle.
bool OnSide(const TilingFrame& frame, Point a, Point b) {
  const Vector<Point>& t = frame.fundamentalTriangle;
  for (int k = 0; k < kTrianglePointCount; ++k) {
    const Minkowski n = LineNormal(Lift(t[k]), Lift(t[(k + 1) % kTrianglePointCount]));
    if (std::fabs(Dot(Lift(a), n)) < kSameEnd && std::fabs(Dot(Lift(b), n)) < kSameEnd) {
      return true;
    }
  }
  return false;
}

PixelFigure InsideFigure(const TilingFrame& frame, const Motif& motif, Color colour,
                         bool fromWythoffPoint) {
  PixelFigure figure;
  figure.colour = colour;
  double length = 0.0;
  for (int k = 0; k < motif.pairCount; ++k) {
    const SegmentEnds ends = motif.segments[k];
    // The primal's halves beyond the feet lie in the mirror images.
    if (fromWythoffPoint && ends.from != 0) continue;
    const Point a = motif.points[ends.from];
    const Point b = motif.points[ends.to];
    figure.segments[0].emplace_back(a, b);
    length += figure.segments[0].back().Length() * (OnSide(frame, a, b) ? 0.5 : 1.0);
  }
  figure.segments[1] = figure.segments[0];
  figure.density = length / TriangleArea(frame.p, frame.q);
  return figure;
}

// The rotations (words in R, F and the half-turn H) that carry the triangle near itself.
std::vector<Isometry> NearbyRotations(const TilingFrame& frame) {
  const Isometry steps[] = {frame.vertexRotation, Inverse(frame.vertexRotation), frame.faceRotation,
                            Inverse(frame.faceRotation), frame.edgeHalfTurn};
  const Point probe =
      (frame.fundamentalTriangle[0] + frame.fundamentalTriangle[1] + frame.fundamentalTriangle[2]) *
      (1.0 / 3.0);
  std::vector<Isometry> found{IdentityIsometry};
  std::vector<Point> images{probe};
  std::size_t begin = 0;
  for (int length = 0; length < kSnubWordLength; ++length) {
    const std::size_t end = found.size();
    for (std::size_t i = begin; i < end; ++i) {
      for (const Isometry& step : steps) {
        const Isometry next = Compose(step, found[i]);
        const Point image = Apply(next, probe);
        bool seen = false;
        for (const Point& p : images) seen = seen || Near(p, image);
        if (seen) continue;
        found.push_back(next);
        images.push_back(image);
      }
    }
    begin = end;
  }
  return found;
}

std::vector<GeodesicSegment> SnubSegments(const TilingFrame& frame, const Motif& snub,
                                          const std::vector<Isometry>& rotations) {
  std::vector<GeodesicSegment> out;
  std::vector<std::pair<Point, Point>> kept;
  const Vector<Point>& t = frame.fundamentalTriangle;
  const Minkowski corners[] = {Lift(t[0]), Lift(t[1]), Lift(t[2])};
  const double reach =
      kSnubReach + std::fmax(GeodesicDistance(t[0], t[2]), GeodesicDistance(t[1], t[2]));
  for (const Isometry& g : rotations) {
    for (int k = 0; k < snub.pairCount; ++k) {
      const Point a = Apply(g, snub.points[snub.segments[k].from]);
      const Point b = Apply(g, snub.points[snub.segments[k].to]);
      bool seen = false;
      for (const auto& [x, y] : kept) {
        seen = seen || (Near(x, a) && Near(y, b)) || (Near(x, b) && Near(y, a));
      }
      if (seen) continue;
      const GeodesicSegment segment(a, b);
      bool near = false;
      for (const Minkowski& corner : corners) near = near || segment.Reach(corner).distance < reach;
      if (!near) continue;
      kept.emplace_back(a, b);
      out.push_back(segment);
    }
  }
  return out;
}

std::optional<PixelFigure> SnubFigure(const TilingFrame& frame, const Vector<double>& coefficients,
                                      const DrawSettings& settings) {
  PixelFigure figure;
  figure.colour = settings.snubColor;
  const std::vector<Isometry> rotations = NearbyRotations(frame);
  for (int hand = 0; hand < 2; ++hand) {
    const std::optional<Motif> snub =
        BuildSnubMotif(frame, coefficients, settings.snubParity != 0 ? 1 - hand : hand);
    if (!snub) return std::nullopt;
    figure.segments[static_cast<std::size_t>(hand)] = SnubSegments(frame, *snub, rotations);
    if (hand == 0) {
      // Per rotated copy (two triangles): one side of the q-gon, one of the p-gon and
      // the edge across M.
      const Vector<Point>& s = snub->points;
      const double length = GeodesicDistance(s[0], s[1]) + GeodesicDistance(s[0], s[4]) +
                            GeodesicDistance(s[0], s[3]);
      figure.density = length / (2.0 * TriangleArea(frame.p, frame.q));
    }
  }
  return figure;
}

}  // namespace

double TriangleArea(int p, int q) {
  return std::numbers::pi / 2.0 - std::numbers::pi / p - std::numbers::pi / q;
}

SegmentReach PixelFigure::Nearest(const Minkowski& point, bool odd) const {
  SegmentReach best{std::numeric_limits<double>::infinity(), {}};
  for (const GeodesicSegment& segment : segments[odd ? 1 : 0]) {
    const SegmentReach reach = segment.Reach(point);
    if (reach.distance < best.distance) best = reach;
  }
  return best;
}

PixelFigures BuildPixelFigures(const TilingFrame& frame, const Vector<double>& coefficients,
                               const DrawSettings& settings) {
  PixelFigures out;
  if (settings.enableDual) {
    out.figures.push_back(
        InsideFigure(frame, BuildDualMotif(frame, coefficients), settings.dualColor, false));
  }
  if (settings.enableSnub) {
    std::optional<PixelFigure> snub = SnubFigure(frame, coefficients, settings);
    if (!snub) {
      out.complete = false;
      return out;
    }
    out.figures.push_back(std::move(*snub));
  }
  if (settings.enablePrimal) {
    const std::optional<Motif> primal = BuildPrimalMotif(frame, coefficients);
    if (!primal) {
      out.complete = false;
      return out;
    }
    out.figures.push_back(InsideFigure(frame, *primal, settings.primalColor, true));
  }
  return out;
}

}  // namespace velquora
