// The figures drawn in every copy of the fundamental triangle: points and index pairs.
#pragma once

#include <optional>

#include "geometry/Complex.h"
#include "geometry/Vector.h"
#include "tiling/FundamentalTriangle.h"
#include "tiling/SegmentEnds.h"

namespace velquora {

// A short list of points in the fundamental frame and the segments between them
// (indices into the points). `segments` has a fixed capacity per figure and is
// filled from the front; only the first pairCount pairs are drawn. Segments that
// coincide under different copies are not removed: they are drawn as often as they occur.
struct Motif {
  Vector<Point> points;
  Vector<SegmentEnds> segments;
  int pairCount = 0;
};

// The triangle's sides, each kept only when the coefficient of the point opposite it
// is not exactly 0.0. With (1, 0, 0) this is the dual {q, p} tiling.
Motif BuildDualMotif(const TilingFrame& frame, const Vector<double>& coefficients);

// W and its images around V and the face centre; pairs from W to four of them.
// A nonzero snubParity mirrors the figure in the real axis. None when the Wythoff point
// cannot be built.
std::optional<Motif> BuildSnubMotif(const TilingFrame& frame, const Vector<double>& coefficients,
                                    int snubParity);

// W, its feet on the three sides and its mirror images in them; the segments from W to
// each foot and on to the mirror image, as the coefficients allow. None when the
// Wythoff point cannot be built.
std::optional<Motif> BuildPrimalMotif(const TilingFrame& frame, const Vector<double>& coefficients);

// The triangle split at the midpoint of its side VC: V, M, C, that midpoint, and its
// image under faceRotation.
Motif BuildMidpointSplitMotif(const TilingFrame& frame);

// A mesh of the isosceles triangle V, V1, C (two adjacent copies of the triangle).
Motif BuildIsoscelesMeshMotif(const TilingFrame& frame);

}  // namespace velquora
