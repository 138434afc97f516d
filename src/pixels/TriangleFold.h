// The fold of a disk point into the fundamental triangle by reflections in its three sides.
#pragma once

#include <optional>

#include "geometry/Complex.h"
#include "geometry/Isometry.h"

namespace velquora {

// Where a point came to rest, and how: the folded point in the triangle, the number of
// reflections (odd: the point lay in a mirror image of a rotated copy), and the
// derivative of the fold there. Reflections are anticonformal, so a short step u at the
// start becomes derivative * u after an even number of them, derivative * conj(u) after
// an odd one.
struct FoldedPoint {
  Point point;
  int reflections = 0;
  Point derivative{1.0, 0.0};
  bool Odd() const { return (reflections & 1) != 0; }
};

// The isometry the fold composed, rebuilt from where it took `from` and its derivative
// there (an isometry is fixed by the image of one point and its derivative): it reverses
// orientation when the reflections were odd.
Isometry FoldingIsometry(Point from, const FoldedPoint& folded);

// Where the same fold takes the origin.
Point FoldedOrigin(Point from, const FoldedPoint& folded);

// The fundamental triangle of {p, q} in its frame: V at the origin, side VM on the real
// axis, side CV on the line at angle pi / q, side MC on the circle about (centre, 0)
// orthogonal to the unit circle. Inside means on the origin's side of MC, above the real
// axis and below the line CV.
class TriangleFold {
 public:
  // The OpenGL shader takes the same numbers as its uniforms.
  friend struct PixelShaderData;

  TriangleFold(int p, int q);

  // Reflects z in the first side it lies outside of until it lies inside every side, or
  // until maxReflections have not brought it there (none then).
  std::optional<FoldedPoint> Fold(Point z, int maxReflections) const;

  // Inside every side, or beyond one by no more than rounding.
  bool Inside(Point z) const;

 private:
  // How far z lies beyond CV (positive outside), about the distance for small values.
  double BeyondLine(Point z) const;
  // How far |z - centre|^2 falls short of the circle's r^2 (positive outside MC).
  double InsideCircle(Point z) const;

  Point lineDirection_;  // (cos, sin) of pi / q
  Point lineTurn_;       // (cos, sin) of 2 pi / q: the reflection in CV is z -> turn * conj(z)
  double centre_ = 0.0;  // of the circle of MC, on the real axis
  double radiusSquared_ = 0.0;
};

}  // namespace velquora
