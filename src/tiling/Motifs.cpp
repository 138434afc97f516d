// The five motifs, with their exact point orders and the coefficient rules for their pairs.
#include "tiling/Motifs.h"

#include "geometry/Geodesic.h"
#include "geometry/Isometry.h"
#include "schwarz/GeodesicConstructions.h"
#include "schwarz/WythoffPoint.h"

namespace velquora {

namespace {

// Turns the tiling's frame and coefficients into motifs: points held by index, and pairs of those
// indices to be joined. Each builder first sizes its lists through Allocate, then writes the
// points, then appends pairs through AddPair. The order of the points is fixed, because the pairs
// name them by number. The snub and primal builders start from the Wythoff point and return
// nothing when there is none. The frame's triangle and face rotation must be ready beforehand, and
// for the snub motif its vertex rotation too.
constexpr int kDualPoints = 3;
constexpr int kDualPairCapacity = 4;
constexpr int kSnubPoints = 6;
constexpr int kSnubPairCapacity = 4;
constexpr int kPrimalPoints = 7;
constexpr int kPrimalPairCapacity = 6;
constexpr int kMidpointSplitPoints = 5;
constexpr int kMidpointSplitPairCapacity = 10;
constexpr int kIsoscelesMeshPoints = 15;
constexpr int kIsoscelesMeshPairCapacity = 32;

// The capacity must cover the most pairs a builder can append: the primal motif can fill all 6
// places, the isosceles mesh uses 24 of 32.
void Allocate(Motif& motif, int points, int pairCapacity) {
  motif.points.Resize(points);
  motif.segments.Resize(pairCapacity);
  motif.pairCount = 0;
}

void AddPair(Motif& motif, int first, int second) {
  motif.segments[motif.pairCount] = {first, second};
  ++motif.pairCount;
}

// t runs from 0 at `from` to 1 at `to`; a value above 1 carries on past `to` along the same
// geodesic.
Point GeodesicFraction(Point from, Point to, double t) {
  Point out;
  GeodesicPoint(from, to, t, out);
  return out;
}

}  // namespace

Motif BuildDualMotif(const TilingFrame& frame, const Vector<double>& coefficients) {
  Motif motif;
  Allocate(motif, kDualPoints, kDualPairCapacity);
  for (int i = 0; i < kDualPoints; ++i) motif.points[i] = frame.fundamentalTriangle[i];
  // Coefficients are compared with 0.0 exactly: 1e-12 still draws its side.
  if (coefficients[0] != 0.0) AddPair(motif, 1, 2);
  // Each pair leaves out its coefficient's own index, so (0, 1, 0) keeps just {0, 2}, and three
  // zeros leave no pairs.
  if (coefficients[1] != 0.0) AddPair(motif, 0, 2);
  if (coefficients[2] != 0.0) AddPair(motif, 0, 1);
  return motif;
}

std::optional<Motif> BuildSnubMotif(const TilingFrame& frame, const Vector<double>& coefficients,
                                    int snubParity) {
  const std::optional<Point> w =
      WythoffPointFromCoefficients(coefficients, frame.fundamentalTriangle);
  if (!w) return std::nullopt;
  Motif motif;
  Allocate(motif, kSnubPoints, kSnubPairCapacity);
  Vector<Point>& pt = motif.points;
  pt[0] = *w;
  pt[1] = Apply(frame.vertexRotation, pt[0]);
  pt[2] = Apply(Inverse(frame.vertexRotation), pt[0]);
  // Needs pt[1] already set: W is turned about V first, then about the face centre.
  pt[3] = Apply(frame.faceRotation, pt[1]);
  pt[4] = Apply(frame.faceRotation, pt[0]);
  pt[5] = Apply(Inverse(frame.faceRotation), pt[0]);  // in the list, in no pair
  // Mirrored last, so the rotations act on the unmirrored W. Mirroring W alone beforehand would
  // still turn it the same way round and give another figure.
  if (snubParity != 0) {
    for (int i = 0; i < kSnubPoints; ++i) pt[i].im *= -1.0;
  }
  AddPair(motif, 0, 1);
  AddPair(motif, 0, 2);
  AddPair(motif, 0, 3);
  AddPair(motif, 0, 4);
  return motif;
}

std::optional<Motif> BuildPrimalMotif(const TilingFrame& frame,
                                      const Vector<double>& coefficients) {
  const Vector<Point>& tri = frame.fundamentalTriangle;
  const std::optional<Point> wythoff = WythoffPointFromCoefficients(coefficients, tri);
  if (!wythoff) return std::nullopt;
  Motif motif;
  Allocate(motif, kPrimalPoints, kPrimalPairCapacity);
  Vector<Point>& pt = motif.points;
  const Point w = *wythoff;
  pt[0] = w;
  // Side k runs from tri[k] to the next corner, wrapping to 0 after 2. Feet take indices 1 to 3
  // and mirror images 4 to 6.
  for (int k = 0; k < kTrianglePointCount; ++k) {
    Point foot;
    PerpendicularFoot(w, tri[k], tri[(k + 1) % kTrianglePointCount], foot);
    pt[k + 1] = foot;
    pt[k + 4] = GeodesicFraction(w, foot, 2.0);  // W's mirror image in side k
  }
  const double w0 = coefficients[0];
  const double w2 = coefficients[2];
  // Side k lies opposite corner (k + 2) % 3. With (1, 0, 0) only k = 1 passes, giving {0, 2}
  // alone, as w2 = 0 drops the far half; with (1, 1, 1) all six pairs are kept.
  for (int k = 0; k < kTrianglePointCount; ++k) {
    // A zero opposite coefficient puts W on side k: nothing to draw towards it.
    if (coefficients[(k + 2) % kTrianglePointCount] == 0.0) continue;
    AddPair(motif, 0, k + 1);
    // Beyond the foot: left out when W lies on MC (w0 = 0) or VM (w2 = 0), where the
    // foot is M and the edgeHalfTurn copy of the near half already draws it.
    if (k == 2 || (k == 0 && w0 != 0.0) || (k == 1 && w2 != 0.0)) AddPair(motif, k + 1, k + 4);
  }
  return motif;
}

Motif BuildMidpointSplitMotif(const TilingFrame& frame) {
  Motif motif;
  Allocate(motif, kMidpointSplitPoints, kMidpointSplitPairCapacity);
  Vector<Point>& pt = motif.points;
  for (int i = 0; i < kTrianglePointCount; ++i) pt[i] = frame.fundamentalTriangle[i];
  pt[3] = GeodesicFraction(pt[0], pt[2], 0.5);
  // faceRotation keeps C in place, so this is the midpoint of the side from C to V1, the image of
  // V.
  pt[4] = Apply(frame.faceRotation, pt[3]);
  constexpr int kPairs[][2] = {{0, 3}, {0, 1}, {1, 3}, {3, 2}, {3, 4}, {1, 4}};
  for (const auto& pair : kPairs) AddPair(motif, pair[0], pair[1]);
  return motif;
}

Motif BuildIsoscelesMeshMotif(const TilingFrame& frame) {
  Motif motif;
  Allocate(motif, kIsoscelesMeshPoints, kIsoscelesMeshPairCapacity);
  Vector<Point>& pt = motif.points;
  pt[0] = frame.fundamentalTriangle[kTriangleVertex];
  // C is set before points 1 to 3, which divide the side from V to C into quarters.
  FaceCentre(static_cast<double>(frame.p), frame.q, pt[4]);
  pt[1] = GeodesicFraction(pt[0], pt[4], 0.25);
  pt[2] = GeodesicFraction(pt[0], pt[4], 0.5);
  pt[3] = GeodesicFraction(pt[0], pt[4], 0.75);
  pt[8] = Apply(frame.faceRotation, pt[0]);
  // Fractions are measured from V1, so they grow as the index falls: 7 at 0.25, 6 at 0.5, 5 at
  // 0.75.
  pt[7] = GeodesicFraction(pt[8], pt[4], 0.25);
  pt[6] = GeodesicFraction(pt[8], pt[4], 0.5);
  pt[5] = GeodesicFraction(pt[8], pt[4], 0.75);
  pt[10] = frame.fundamentalTriangle[kTriangleEdgeMidpoint];
  pt[11] = GeodesicFraction(pt[0], pt[10], 0.5);
  pt[9] = GeodesicFraction(pt[10], pt[8], 0.5);
  // Points 12 to 14 are the side midpoints of the inner triangle 2, 10, 6, so those three must be
  // set first.
  pt[14] = GeodesicFraction(pt[2], pt[6], 0.5);
  pt[12] = GeodesicFraction(pt[2], pt[10], 0.5);
  pt[13] = GeodesicFraction(pt[10], pt[6], 0.5);
  // No pair runs along V1 to C or M to V1: the rotation about C and the half-turn about M carry
  // the drawn sides V to C and V to M onto them. Point 8 is therefore in no pair.
  constexpr int kPairs[][2] = {{3, 4},   {3, 5},   {2, 3},  {3, 14},  {14, 5},  {2, 14},
                               {14, 6},  {1, 2},   {2, 12}, {12, 14}, {14, 13}, {13, 6},
                               {1, 12},  {12, 13}, {13, 7}, {0, 1},   {1, 11},  {11, 12},
                               {12, 10}, {10, 13}, {13, 9}, {9, 7},   {0, 11},  {11, 10}};
  for (const auto& pair : kPairs) AddPair(motif, pair[0], pair[1]);
  return motif;
}

}  // namespace velquora
