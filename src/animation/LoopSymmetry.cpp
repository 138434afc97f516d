// The loop symmetries: their lengths and angles in the tiling's frame, and the start nearest the
// centre.
#include "animation/LoopSymmetry.h"

#include <cmath>
#include <numbers>

#include "geometry/Complex.h"
#include "geometry/Numeric.h"
#include "tiling/FundamentalTriangle.h"
#include "tiling/NearestVertexView.h"

namespace velquora {

namespace {

constexpr double kPi = std::numbers::pi;

// The hyperbolic distance of a disk point from the origin.
double DistanceFromOrigin(Point z) {
  return 2.0 * std::atanh(std::sqrt(ModulusSquared(z)));
}

// The turn by `angle` about the disk point c: c taken to the origin, turned, taken back.
Isometry TurnAbout(Point c, double angle) {
  return Compose(Translation(c), Compose(Rotation(angle), Translation(-c)));
}

// The point of the frame a loop turns about or runs through: the edge midpoint M for the
// edge and the midpoint, the face centre C for the face, V itself for the vertex.
Point LoopCentre(int p, int q, LoopSymmetry symmetry) {
  TilingFrame frame;
  BuildFrameRotations(p, q, frame);
  switch (symmetry) {
    case LoopSymmetry::kEdge:
    case LoopSymmetry::kMidpoint:
      return {frame.tanhHalfEdge, 0.0};
    case LoopSymmetry::kFace: {
      Point c;
      FaceCentre(p, q, c);
      return c;
    }
    case LoopSymmetry::kVertex:
      break;
  }
  return {0.0, 0.0};
}

}  // namespace

std::string_view LoopSymmetryWord(LoopSymmetry symmetry) {
  return kLoopSymmetryWords[static_cast<std::size_t>(symmetry)];
}

std::optional<LoopSymmetry> LoopSymmetryOfWord(std::string_view word) {
  for (std::size_t i = 0; i < kLoopSymmetryWords.size(); ++i) {
    if (kLoopSymmetryWords[i] == word) return static_cast<LoopSymmetry>(i);
  }
  return std::nullopt;
}

double EdgeLoopLength(int p, int q) {
  const double halfEdge = HalfEdgeLength(p, q);
  if (q % 2 == 0) return 2.0 * halfEdge;
  Point c;
  FaceCentre(p, q, c);
  const double circumradius = DistanceFromOrigin(c);  // V to the face centre
  double toCentre = halfEdge + circumradius;          // M to the centre of the face beyond V1
  if (p % 2 != 0) {
    // On to the midpoint of the face's far edge: the inradius, from the right triangle
    // of the centre, a vertex and an edge midpoint.
    toCentre += Acosh(std::cos(kPi / q) / std::sin(kPi / p));
  }
  return 2.0 * toCentre;
}

Isometry LoopStep(int p, int q, LoopSymmetry symmetry, double t) {
  switch (symmetry) {
    case LoopSymmetry::kEdge:
      return Translation({std::tanh(0.5 * t * EdgeLoopLength(p, q)), 0.0});
    case LoopSymmetry::kFace:
      return TurnAbout(LoopCentre(p, q, symmetry), t * 2.0 * kPi / p);
    case LoopSymmetry::kVertex:
      return Rotation(t * 2.0 * kPi / q);
    case LoopSymmetry::kMidpoint:
      return TurnAbout(LoopCentre(p, q, symmetry), t * kPi);
  }
  return IdentityIsometry;
}

Isometry LoopStartView(const Isometry& view, int p, int q, LoopSymmetry symmetry) {
  TilingFrame frame;
  BuildFrameRotations(p, q, frame);
  BuildHalfTurnGenerators(frame);
  BuildVertexRotations(frame);
  const Isometry nearest = NearestVertexView(view, frame.halfTurnGenerators);
  const Point centre = LoopCentre(p, q, symmetry);
  Isometry best = nearest;
  double bestRadius = ModulusSquared(Apply(nearest, centre));
  for (int i = 1; i < q; ++i) {
    const Isometry turned = Compose(nearest, frame.vertexRotations[i]);
    const double r = ModulusSquared(Apply(turned, centre));
    // Only a clearly nearer point turns the start: ties (the vertex loop) keep the first.
    if (r < bestRadius - 1e-12) {
      bestRadius = r;
      best = turned;
    }
  }
  return best;
}

Isometry SettledView(const Isometry& view, int p, int q) {
  TilingFrame frame;
  BuildFrameRotations(p, q, frame);
  BuildHalfTurnGenerators(frame);
  BuildVertexRotations(frame);
  const Isometry nearest = NearestVertexView(view, frame.halfTurnGenerators);
  const double half = kPi / q;
  for (int i = 0; i < q; ++i) {
    const Isometry turned = Compose(nearest, frame.vertexRotations[i]);
    const double angle = std::atan2(turned.a.im, turned.a.re);
    if (angle >= -half && angle < half) return turned;
  }
  return nearest;
}

}  // namespace velquora
