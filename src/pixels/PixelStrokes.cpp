// The strokes' segments near the fundamental triangle, found once per picture, and their distances.
#include "pixels/PixelStrokes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "geometry/Geodesic.h"
#include "geometry/Isometry.h"
#include "pixels/PixelFigures.h"
#include "pixels/PixelShading.h"
#include "pixels/TriangleFold.h"

namespace velquora {

namespace {

// Pixels across the fundamental triangle down to which a stroke is drawn at its full
// width: its segments are kept as far from the triangle as its line reaches there.
// Where triangles are smaller the fold blends in the far colour, most of it by then.
constexpr double kLeastSharpAcross = 2.0;
// Segments are cut into pieces no longer than this (hyperbolic) before they are carried
// near the triangle, so that a long one needs no more rotations than a short one.
constexpr double kPieceLength = 0.25;
// Segments of one image of a stroke under one box.
constexpr int kChunkSegments = 16;
// The rotations looked at for a stroke near the triangle, at most: only a huge order of
// the vertex (thin triangles by the thousand around it) reaches it.
constexpr int kMaxNearRotations = 4096;
// Probe images closer than this are the same rotation.
constexpr double kSameRotation = 1e-9;

double CoshDistance(Point a, Point b) {
  return -Dot(Lift(a), Lift(b));
}

// The rotations n whose image of the rotations' fundamental domain (the triangle and
// its mirror image in the real axis) comes within `reach` of that domain. A walk over
// the neighbours across the domain's corners, n R, n F, n H, keeping those whose image
// of a probe in the triangle lies within reach and twice the domain's diameter of the
// probe: the tiles met by a geodesic from the domain to one within reach all do, so the
// walk finds every one of them.
std::vector<Isometry> NearRotations(const TilingFrame& frame, Point probe, double reach,
                                    double triangleSize) {
  const Isometry steps[] = {frame.vertexRotation, Inverse(frame.vertexRotation), frame.faceRotation,
                            Inverse(frame.faceRotation), frame.edgeHalfTurn};
  const double bound = std::cosh(reach + 4.0 * triangleSize);
  std::vector<Isometry> found{IdentityIsometry};
  std::set<std::pair<long long, long long>> seen;
  const auto key = [](Point z) {
    return std::pair{std::llround(z.re / kSameRotation), std::llround(z.im / kSameRotation)};
  };
  seen.insert(key(probe));
  for (std::size_t i = 0; i < found.size() && found.size() < kMaxNearRotations; ++i) {
    for (const Isometry& step : steps) {
      const Isometry next = Compose(found[i], step);
      const Point image = Apply(next, probe);
      if (!(CoshDistance(image, probe) <= bound) || !seen.insert(key(image)).second) continue;
      found.push_back(next);
    }
  }
  if (found.size() > kMaxNearRotations) found.resize(kMaxNearRotations);
  return found;
}

// A piece of a stroke's segment carried by a rotation so that its midpoint lies in the
// triangle or its mirror image: its ends and midpoint there.
struct Piece {
  Point a;
  Point b;
  Point middle;
};

void AddPieces(const TriangleFold& fold, Point a, Point b, std::vector<Piece>& pieces) {
  const double length = GeodesicDistance(a, b);
  if (!(length >= 0.0)) return;
  const int count = std::max(1, static_cast<int>(std::ceil(length / kPieceLength)));
  Point from = a;
  for (int k = 1; k <= count; ++k) {
    Point to = b;
    if (k < count) GeodesicPoint(a, b, static_cast<double>(k) / count, to);
    Point middle;
    GeodesicPoint(from, to, 0.5, middle);
    // A stroke's points lie within 0.9999 of the centre: the pixels' bound on the fold
    // is reached long after theirs ends.
    if (const std::optional<FoldedPoint> folded = fold.Fold(middle, kMaxReflections)) {
      Isometry carry = FoldingIsometry(middle, *folded);
      // One more reflection where the fold's were odd: rotations alone, as the copies.
      if (folded->Odd()) carry = Compose(kRealAxisReflection, carry);
      pieces.push_back({Apply(carry, from), Apply(carry, to), Apply(carry, middle)});
    }
    from = to;
  }
}

Point Klein(Point z) {
  return z * (2.0 / (1.0 + ModulusSquared(z)));
}

WorldBox KleinBox(Point a, Point b) {
  const Point ka = Klein(a);
  const Point kb = Klein(b);
  return {std::min(ka.re, kb.re), std::min(ka.im, kb.im), std::max(ka.re, kb.re),
          std::max(ka.im, kb.im)};
}

// Appends a segment to a hand's list: to the chunk and the run before it when it
// `continues` them (the piece before it, under the same rotation), else in new ones.
void Keep(PixelStroke& stroke, std::size_t hand, Point a, Point b, bool continues) {
  std::vector<GeodesicSegment>& list = stroke.segments[hand];
  std::vector<StrokeChunk>& chunks = stroke.chunks[hand];
  std::vector<StrokeRun>& runs = stroke.runs[hand];
  const int index = static_cast<int>(list.size());
  list.emplace_back(a, b);
  const WorldBox box = KleinBox(a, b);
  if (!continues || runs.empty()) {
    runs.push_back({box, static_cast<int>(chunks.size()), static_cast<int>(chunks.size())});
  } else {
    runs.back().box = United(runs.back().box, box);
  }
  if (continues && runs.back().end > runs.back().begin &&
      chunks.back().end - chunks.back().begin < kChunkSegments) {
    chunks.back().box = United(chunks.back().box, box);
    chunks.back().end = index + 1;
  } else {
    chunks.push_back({box, index, index + 1});
    runs.back().end = static_cast<int>(chunks.size());
  }
}

// What a stroke's images are kept by: every point of the triangle lies within
// `probeRadius` of the probe (the farthest corner), so a segment within the line's
// reach of one lies within reach and probeRadius of the probe; of the mirror image's
// probe, for the other hand.
struct Nearness {
  double reach = 0.0;  // hyperbolic, of the stroke's line
  double probeRadius = 0.0;
  Minkowski probe;
  Minkowski mirrorProbe;
};

void KeepNearImages(const std::vector<Piece>& pieces, const std::vector<Isometry>& rotations,
                    const Nearness& near, PixelStroke& stroke) {
  const double segmentReach = near.reach + near.probeRadius;
  // A piece's midpoint lies within half a piece of it.
  const double middleReach = std::cosh(segmentReach + kPieceLength / 2.0);
  for (const Isometry& n : rotations) {
    bool continues[2] = {false, false};
    for (const Piece& piece : pieces) {
      const Minkowski middle = Lift(Apply(n, piece.middle));
      const bool nearer[2] = {-Dot(middle, near.probe) <= middleReach,
                              -Dot(middle, near.mirrorProbe) <= middleReach};
      bool kept[2] = {false, false};
      if (nearer[0] || nearer[1]) {
        const Point a = Apply(n, piece.a);
        const Point b = Apply(n, piece.b);
        const GeodesicSegment segment(a, b);
        if (nearer[0] && segment.Reach(near.probe).distance <= segmentReach) {
          Keep(stroke, 0, a, b, continues[0]);
          kept[0] = true;
        }
        if (nearer[1] && segment.Reach(near.mirrorProbe).distance <= segmentReach) {
          Keep(stroke, 1, Conj(a), Conj(b), continues[1]);
          kept[1] = true;
        }
      }
      continues[0] = kept[0];
      continues[1] = kept[1];
    }
  }
}

}  // namespace

namespace {

// The Klein-disk distance from a point to a box, squared.
double BoxDistanceSquared(const WorldBox& box, Point klein) {
  const double dx = std::max({box.left - klein.re, 0.0, klein.re - box.right});
  const double dy = std::max({box.top - klein.im, 0.0, klein.im - box.bottom});
  return dx * dx + dy * dy;
}

}  // namespace

SegmentReach PixelStroke::Nearest(const Minkowski& point, Point klein, bool odd,
                                  double within) const {
  const std::size_t hand = odd ? 1 : 0;
  const std::vector<GeodesicSegment>& list = segments[hand];
  const std::vector<StrokeChunk>& chunked = chunks[hand];
  SegmentReach best{std::numeric_limits<double>::infinity(), {}};
  const auto far = [&](const WorldBox& box) {
    const double bound = std::min(within, best.distance);
    return BoxDistanceSquared(box, klein) > bound * bound;
  };
  for (const StrokeRun& run : runs[hand]) {
    if (far(run.box)) continue;
    for (int c = run.begin; c < run.end; ++c) {
      const StrokeChunk& chunk = chunked[static_cast<std::size_t>(c)];
      if (far(chunk.box)) continue;
      for (int k = chunk.begin; k < chunk.end; ++k) {
        const SegmentReach reach = list[static_cast<std::size_t>(k)].Reach(point);
        if (reach.distance < best.distance) best = reach;
      }
    }
  }
  return best;
}

std::vector<PixelStroke> BuildPixelStrokes(const TilingFrame& frame, const TriangleFold& fold,
                                           double triangleSize, const DrawnMotif& motif) {
  std::vector<PixelStroke> out;
  if (motif.strokes.empty()) return out;
  const auto reachOf = [&](const MotifStroke& stroke) {
    return (0.5 * std::max(stroke.width, 1) + 0.5) * triangleSize / kLeastSharpAcross;
  };
  double farthest = 0.0;
  for (const MotifStroke& stroke : motif.strokes) farthest = std::max(farthest, reachOf(stroke));
  const Vector<Point>& t = frame.fundamentalTriangle;
  const Point probe = (t[0] + t[1] + t[2]) * (1.0 / 3.0);  // inside the triangle
  const std::vector<Isometry> rotations =
      NearRotations(frame, probe, farthest + kPieceLength / 2.0, triangleSize);
  const double probeRadius = std::max({GeodesicDistance(probe, t[0]), GeodesicDistance(probe, t[1]),
                                       GeodesicDistance(probe, t[2])});
  const double area = 2.0 * TriangleArea(frame.p, frame.q);  // the rotations' domain
  std::vector<Piece> pieces;
  for (const MotifStroke& drawn : motif.strokes) {
    PixelStroke stroke;
    stroke.colour = drawn.color;
    stroke.halfWidth = 0.5 * std::max(drawn.width, 1);
    pieces.clear();
    double length = 0.0;
    for (std::size_t k = 1; k < drawn.points.size(); ++k) {
      AddPieces(fold, drawn.points[k - 1], drawn.points[k], pieces);
      length += std::max(0.0, GeodesicDistance(drawn.points[k - 1], drawn.points[k]));
    }
    stroke.density = length / area;
    const Nearness near{reachOf(drawn), probeRadius, Lift(probe), Lift(Conj(probe))};
    KeepNearImages(pieces, rotations, near, stroke);
    out.push_back(std::move(stroke));
  }
  return out;
}

}  // namespace velquora
