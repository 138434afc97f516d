// Reflections in the fundamental triangle's sides, with the derivative they compose.
#include "pixels/TriangleFold.h"

#include <cmath>
#include <numbers>

#include "tiling/FundamentalTriangle.h"

namespace velquora {

namespace {

// How far (in the disk) a point may lie beyond a side and still count as on it. The side
// CV's test uses cos and sin of pi / q and its reflection those of 2 pi / q, which round
// differently: a point on CV within rounding (every pixel centre on a 45 degree diagonal
// of {p, 4}) would be reflected onto itself, still outside, until the fold gave up. Far
// below a pixel even at the rim's fold bound.
constexpr double kOnSide = 1e-12;

// The fold from -> 0 -> turned (and conjugated when odd) -> the folded point x: its turn,
// the derivative with the translations' real derivatives taken out, 1 / (1 - |from|^2)
// leaving from and 1 - |x|^2 arriving at x. Of unit length but for rounding.
Point TurnOfFold(Point from, const FoldedPoint& folded) {
  return folded.derivative * ((1.0 - ModulusSquared(from)) / (1.0 - ModulusSquared(folded.point)));
}

}  // namespace

TriangleFold::TriangleFold(int p, int q) {
  const double angle = std::numbers::pi / q;
  lineDirection_ = {std::cos(angle), std::sin(angle)};
  lineTurn_ = {std::cos(2.0 * angle), std::sin(2.0 * angle)};
  // MC meets the real axis at right angles in M = tanh(h / 2): its circle is centred on
  // the axis, at c with c^2 = 1 + r^2 (orthogonal to the unit circle) and c - r = m.
  const double m = std::tanh(HalfEdgeLength(p, q) / 2.0);
  centre_ = (1.0 + m * m) / (2.0 * m);
  const double radius = centre_ - m;
  radiusSquared_ = radius * radius;
}

double TriangleFold::BeyondLine(Point z) const {
  return lineDirection_.re * z.im - lineDirection_.im * z.re;
}

double TriangleFold::InsideCircle(Point z) const {
  const double dx = z.re - centre_;
  return radiusSquared_ - (dx * dx + z.im * z.im);
}

bool TriangleFold::Inside(Point z) const {
  return z.im >= 0.0 && BeyondLine(z) <= kOnSide && InsideCircle(z) <= kOnSide;
}

Isometry FoldingIsometry(Point from, const FoldedPoint& folded) {
  const Point x = folded.point;
  const Point turn = TurnOfFold(from, folded);
  const double length = std::hypot(turn.re, turn.im);
  const Isometry turning{{turn.re / length, turn.im / length}, {0.0, 0.0}, folded.Odd() ? -1 : 1};
  return Compose(Translation(x), Compose(turning, Translation(-from)));
}

Point FoldedOrigin(Point from, const FoldedPoint& folded) {
  // FoldingIsometry applied to 0 and written out, as the image tiling asks it per pixel:
  // 0 -> -from, turned (conjugated first when odd), then moved by the translation to x.
  const Point x = folded.point;
  const Point turn = TurnOfFold(from, folded);
  const Point start = folded.Odd() ? Conj(from) : from;
  const Point u = turn * start * (-1.0 / std::sqrt(ModulusSquared(turn)));
  return (u + x) / (Point{1.0, 0.0} + Conj(x) * u);
}

std::optional<FoldedPoint> TriangleFold::Fold(Point z, int maxReflections) const {
  FoldedPoint out;
  Point derivative{1.0, 0.0};
  for (int n = 0; n <= maxReflections; ++n) {
    // Each reflection maps a step u to a * conj(u); composed, a * conj(derivative).
    Point a;
    if (z.im < 0.0) {
      a = {1.0, 0.0};
      z = Conj(z);
    } else if (BeyondLine(z) > kOnSide) {
      a = lineTurn_;
      z = lineTurn_ * Conj(z);
    } else if (InsideCircle(z) > kOnSide) {
      // The inversion z -> c + r^2 / conj(z - c), whose derivative is -r^2 / conj(z - c)^2.
      const Point d{z.re - centre_, -z.im};
      const Point inverted = Point{radiusSquared_, 0.0} / d;
      a = Point{-radiusSquared_, 0.0} / (d * d);
      z = {centre_ + inverted.re, inverted.im};
    } else {
      out.point = z;
      out.reflections = n;
      out.derivative = derivative;
      return out;
    }
    derivative = a * Conj(derivative);
  }
  return std::nullopt;
}

}  // namespace velquora
