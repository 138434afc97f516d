// The fundamental triangle of {p, q}, its rotations, half-turns and generators.
#include "tiling/FundamentalTriangle.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "geometry/Numeric.h"
#include "scene/SettingLimits.h"

namespace velquora {

namespace {
// Derives a {p, q} tiling's frame from the right triangle V, M, C. BuildFrameRotations comes
// first, since the other frame builders read the p, q, radii or rotation it stores.
constexpr double kPi = std::numbers::pi;
}  // namespace

bool IsHyperbolicPair(int p, int q) {
  // The lower bounds matter: for p = q = -1 the product (p - 2)(q - 2) is 9, above 4.
  return p >= 3 && q >= 3 && PassesPairTest(p, q);
}

double HalfEdgeLength(int p, int q) {
  const double c = p == 0 ? 1.0 : std::cos(kPi / p);
  const double d = q == 0 ? 0.0 : std::sin(kPi / q);
  return Acosh(c / d);
}

void FaceCentre(double p, int q, Point& out) {
  double e = 1.0;
  if (p != 0.0) {
    // In the right triangle V, M, C, cosh of the distance from V to C is cot(pi/p) cot(pi/q): for
    // {7, 3} about 1.199, so e is about 0.301.
    const double cotProduct = std::cos(kPi / q) / std::sin(kPi / q) / std::tan(kPi / p);
    e = TanhHalf(Acosh(cotProduct));
  }
  out = {e * std::cos(kPi / q), e * std::sin(kPi / q)};
}

void BuildFrameRotations(int p, int q, TilingFrame& frame) {
  frame.p = p;
  frame.q = q;
  frame.halfEdge = HalfEdgeLength(p, q);
  frame.tanhEdge = TanhHalf(2.0 * frame.halfEdge);
  frame.tanhHalfEdge = TanhHalf(frame.halfEdge);
  // The exterior angle at a vertex, by which an edge's direction turns into the next: 60 degrees
  // for q = 3.
  const double faceAngle = kPi - 2.0 * kPi / q;
  frame.faceRotation = {{std::cos(faceAngle), std::sin(faceAngle)}, {frame.tanhEdge, 0.0}, 1};
  const double vertexAngle = 2.0 * kPi / q;
  frame.vertexRotation = {{std::cos(vertexAngle), std::sin(vertexAngle)}, {0.0, 0.0}, 1};
}

void BuildHalfTurnGenerators(TilingFrame& frame) {
  const Isometry toNeighbour{{1.0, 0.0}, {frame.tanhEdge, 0.0}, 1};
  const Isometry halfTurn{{std::cos(kPi), std::sin(kPi)}, {0.0, 0.0}, 1};
  frame.edgeHalfTurn = Compose(toNeighbour, halfTurn);
  frame.halfTurnGenerators.Resize(frame.q);
  for (int i = 0; i < frame.q; ++i) {
    const Isometry power = Power(frame.vertexRotation, i);
    // Conjugation: turns edge i onto the real axis, applies the half-turn there and turns back.
    frame.halfTurnGenerators[i] = Compose(power, Compose(frame.edgeHalfTurn, Inverse(power)));
  }
}

void BuildVertexRotations(TilingFrame& frame) {
  frame.vertexRotations.Resize(frame.q);
  for (int i = 0; i < frame.q; ++i) {
    frame.vertexRotations[i] = Power(frame.vertexRotation, i);
  }
}

void BuildFrameTriangle(TilingFrame& frame) {
  frame.fundamentalTriangle.Resize(kTrianglePointCount);
  frame.fundamentalTriangle[kTriangleVertex] = {0.0, 0.0};
  frame.fundamentalTriangle[kTriangleEdgeMidpoint] = {frame.tanhHalfEdge, 0.0};
  FaceCentre(static_cast<double>(frame.p), frame.q, frame.fundamentalTriangle[kTriangleFaceCentre]);
}

std::optional<Vector<Point>> BuildFundamentalTriangle(int p, int q) {
  if (!IsHyperbolicPair(p, q)) return std::nullopt;
  TilingFrame frame;
  BuildFrameRotations(p, q, frame);
  BuildFrameTriangle(frame);
  // The move is needed because a member of a local is not moved from implicitly; without it the
  // vector would be copied.
  return std::move(frame.fundamentalTriangle);
}

}  // namespace velquora
