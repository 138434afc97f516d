// The fixed frame of a {p, q} tiling: the fundamental triangle and the isometries built on it.
#pragma once

#include <optional>

#include "geometry/Complex.h"
#include "geometry/Isometry.h"
#include "geometry/Vector.h"

namespace velquora {

// The frame: a tiling vertex V at the origin, one of its edges along the positive real
// axis, the p-gon between that edge and the next one counter-clockwise above the axis.
// All of it is Poincaré-disk geometry; the Klein model is a display conversion only.
struct TilingFrame {
  int p = 0;
  int q = 0;
  double halfEdge = 0.0;                // h, half an edge's hyperbolic length
  double tanhEdge = 0.0;                // tanh(h): disk radius of the neighbouring vertex V1
  double tanhHalfEdge = 0.0;            // tanh(h/2): disk radius of the edge midpoint M
  Isometry faceRotation;                // +2 pi / p about the face centre C; takes V to V1
  Isometry vertexRotation;              // +2 pi / q about V
  Isometry edgeHalfTurn;                // the half-turn about M; swaps V and V1
  Vector<Isometry> halfTurnGenerators;  // q half-turns about the midpoints of V's edges
  Vector<Isometry> vertexRotations;     // vertexRotation^i, i = 0 .. q-1
  Vector<Point> fundamentalTriangle;    // V, M, C in this order, counter-clockwise
};

// Index of each point in the fundamental triangle. Side k joins point k and point
// (k + 1) mod 3; the point opposite side k is (k + 2) mod 3.
inline constexpr int kTriangleVertex = 0;
inline constexpr int kTriangleEdgeMidpoint = 1;
inline constexpr int kTriangleFaceCentre = 2;
inline constexpr int kTrianglePointCount = 3;

// True for the pairs the renderer draws: p, q >= 3 and (p - 2)(q - 2) > 4. Everything
// else (Euclidean, spherical or meaningless pairs) has no hyperbolic frame.
bool IsHyperbolicPair(int p, int q);

// acosh(cos(pi/p) / sin(pi/q)); a 0 stands for an infinite p or q.
double HalfEdgeLength(int p, int q);

// The centre of the p-gon above the real axis; on the unit circle when p is 0.
void FaceCentre(double p, int q, Point& out);

// The frame's scalars and the two rotations (h, the two radii, faceRotation,
// vertexRotation), in the renderer's first set-up step.
void BuildFrameRotations(int p, int q, TilingFrame& frame);
// edgeHalfTurn and the q halfTurnGenerators; needs BuildFrameRotations first.
void BuildHalfTurnGenerators(TilingFrame& frame);
// The q powers of vertexRotation; needs BuildFrameRotations first.
void BuildVertexRotations(TilingFrame& frame);
// V, M, C into frame.fundamentalTriangle; needs BuildFrameRotations first.
void BuildFrameTriangle(TilingFrame& frame);

// The fundamental triangle of {p, q} on its own (V, M, C), for callers that need the
// triangle under a view without rendering. None for a pair that is not hyperbolic.
std::optional<Vector<Point>> BuildFundamentalTriangle(int p, int q);

}  // namespace velquora
